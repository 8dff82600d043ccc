// The two visibility tiles used when creating a team, generating a code and in the team's settings.
import { Globe, Lock, type LucideIcon } from "lucide-react";
import { cn } from "@/lib/cn";
import type { Visibility } from "@/lib/team/teamInput";

const TILES: { value: Visibility; label: string; note: string; icon: LucideIcon }[] = [
  { value: "public", label: "Public", note: "Instant join", icon: Globe },
  { value: "private", label: "Private", note: "Approve requests", icon: Lock },
];

export function VisibilityIcon({ visibility, className }: { visibility: Visibility; className?: string }) {
  const Icon = visibility === "public" ? Globe : Lock;
  return <Icon className={cn("size-3.5 shrink-0", className)} aria-hidden />;
}

export function VisibilityChoice({ value, onChange, label }: { value: Visibility; onChange: (v: Visibility) => void; label: string }) {
  return (
    <div role="radiogroup" aria-label={label} className="grid grid-cols-2 gap-2">
      {TILES.map(({ value: v, label: text, note, icon: Icon }) => (
        <button
          key={v}
          type="button"
          role="radio"
          aria-checked={value === v}
          onClick={() => onChange(v)}
          className={cn(
            "flex items-center gap-2.5 rounded-lg border px-3 py-2 text-left transition-colors outline-none focus-visible:ring-2 focus-visible:ring-accent",
            value === v ? "border-accent bg-accent-soft text-foreground" : "border-border bg-surface-2 text-foreground-2 hover:border-border-strong",
          )}
        >
          <Icon className={cn("size-4", value === v ? "text-accent" : "text-muted")} aria-hidden />
          <span className="min-w-0">
            <span className="block text-sm font-medium">{text}</span>
            <span className="block text-2xs text-muted">{note}</span>
          </span>
        </button>
      ))}
    </div>
  );
}
