// The health check's answer: the flagged accounts with reason and suggested outreach.
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { Dialog } from "@/components/ui/Dialog";
import type { AtRisk } from "@/lib/aiPrompts";
import type { Customer } from "@/lib/records";

export interface AtRiskDialogProps {
  result: AtRisk[] | null;
  customers: readonly Customer[];
  onClose: () => void;
}

export function AtRiskDialog({ result, customers, onClose }: AtRiskDialogProps) {
  const nameOf = (id: string) => customers.find((c) => c.id === id)?.name ?? id;
  return (
    <Dialog
      open={result !== null}
      onOpenChange={(o) => !o && onClose()}
      wide
      title="At-risk accounts"
      footer={
        <Button variant="accent" data-autofocus onClick={onClose}>
          Close
        </Button>
      }
    >
      {result && result.length === 0 ? (
        <p className="py-6 text-center text-sm text-muted">No accounts flagged.</p>
      ) : (
        <ul className="flex flex-col gap-3">
          {result?.map((r, i) => (
            <li key={i} data-testid="at-risk" className="rounded-xl border border-border bg-surface-2 p-4">
              <div className="flex items-center gap-2">
                <span className="truncate text-sm font-semibold text-foreground">{nameOf(r.customer_id)}</span>
                <Badge tone="danger">At risk</Badge>
              </div>
              <p className="mt-1.5 text-sm text-foreground-2 select-text">{r.reason}</p>
              <p className="mt-2 rounded-lg border border-border bg-surface px-3 py-2 text-sm text-foreground-2 italic select-text">
                {r.suggested_outreach}
              </p>
            </li>
          ))}
        </ul>
      )}
    </Dialog>
  );
}
