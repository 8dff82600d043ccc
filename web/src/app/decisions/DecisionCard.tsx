// One decision of the journal: date and summary, the reasoning clamped to a set number of lines,
// the tags on one row and the edit and delete buttons; its height comes from cardLayout.ts.
import { memo } from "react";
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { PENCIL, TRASH, stillIcon } from "@/components/ui/stillIcon";
import { cn } from "@/lib/cn";
import { formatDate } from "@/lib/format";
import { decisionTags, type Decision } from "@/lib/records";
import { cardBoxHeight, cardSlotHeight, reasoningLines, REASONING_LINES } from "./cardLayout";

// Fixed markup: a card mounts with every few scrolled frames of a long journal.
const PENCIL_ICON = stillIcon(PENCIL);
const TRASH_ICON = stillIcon(TRASH);

interface CardProps {
  decision: Decision;
  onEdit: (d: Decision) => void;
  onDelete: (d: Decision) => void;
}

// Memoised with stable handlers: a scrolled list renders only the cards coming into view.
export const DecisionCard = memo(function DecisionCard({ decision, onEdit, onDelete }: CardProps) {
  const tags = decisionTags(decision);
  const lines = reasoningLines(decision.reasoning);
  return (
    <div style={{ height: cardSlotHeight(decision) }}>
      <article
        data-testid="decision"
        style={{ height: cardBoxHeight(decision) }}
        className="group flex items-start gap-3 overflow-hidden rounded-xl border border-border bg-surface px-4 py-3.5"
      >
        <div className="min-w-0 flex-1">
          <div className="flex h-5 items-baseline gap-3">
            <span className="shrink-0 font-mono text-xs text-muted">{formatDate(decision.date)}</span>
            <h3 className="min-w-0 truncate text-sm font-semibold text-foreground">{decision.summary}</h3>
          </div>
          {lines > 0 && (
            <p
              // The whole text stays in the card (screen readers, the tooltip); only its drawing is clamped.
              title={lines === REASONING_LINES ? (decision.reasoning ?? undefined) : undefined}
              className={cn(
                "mt-1.5 text-sm leading-5 break-words whitespace-pre-wrap text-foreground-2 select-text",
                lines === 1 ? "line-clamp-1 h-5" : "line-clamp-2 h-10",
              )}
            >
              {decision.reasoning}
            </p>
          )}
          {tags.length > 0 && (
            <div className="mt-2 flex h-5 gap-1.5 overflow-hidden" title={tags.join(", ")}>
              {tags.map((t, i) => (
                <Badge key={i} tone="muted" className="shrink-0 border border-border">
                  {t}
                </Badge>
              ))}
            </div>
          )}
        </div>
        <div className="flex shrink-0 gap-1">
          <Button variant="ghost" size="icon" aria-label="Edit" title="Edit" onClick={() => onEdit(decision)}>
            {PENCIL_ICON}
          </Button>
          <Button variant="ghost" size="icon" aria-label="Delete" title="Delete" onClick={() => onDelete(decision)}>
            {TRASH_ICON}
          </Button>
        </div>
      </article>
    </div>
  );
});
