// The plain-English explanation of one figure or chart, and the small help button that opens it.
import { CircleHelp } from "lucide-react";
import { useRef } from "react";
import { Dialog } from "@/components/ui/Dialog";
import { cn } from "@/lib/cn";
import { EXPLANATIONS, type ExplainKey } from "./explanations";

export function HelpButton({ label, onClick, className }: { label: string; onClick: () => void; className?: string }) {
  return (
    <button
      type="button"
      aria-label={label}
      onClick={onClick}
      className={cn(
        "grid size-5 place-items-center rounded-full text-muted-2 transition-colors outline-none hover:text-foreground focus-visible:ring-2 focus-visible:ring-accent",
        className,
      )}
    >
      <CircleHelp className="size-3.5" />
    </button>
  );
}

export function ExplainDialog({ which, onClose }: { which: ExplainKey | null; onClose: () => void }) {
  // The last one shown stays in place while the dialog fades out.
  const last = useRef<ExplainKey>("snapshot");
  if (which) last.current = which;
  const e = EXPLANATIONS[which ?? last.current];
  return (
    <Dialog open={which !== null} onOpenChange={(o) => !o && onClose()} caption="Plain English" title={e.title}>
      <div className="flex flex-col gap-3 text-sm leading-relaxed text-foreground-2">
        {e.paragraphs.map((p) => (
          <p key={p}>{p}</p>
        ))}
        {e.example && (
          <div className="rounded-lg border border-border bg-surface-2 px-3.5 py-3">
            <p className="mb-1 text-2xs font-semibold tracking-caps text-muted uppercase">Example</p>
            <p className="text-foreground">{e.example}</p>
          </div>
        )}
      </div>
    </Dialog>
  );
}
