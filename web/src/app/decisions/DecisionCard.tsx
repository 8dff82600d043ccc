// One decision of the journal: date and summary, the reasoning clamped to a set number of lines,
// the tags on one row and the edit and delete buttons; its height comes from cardLayout.ts. A card
// whose reasoning may be cut opens in place to show all of it (and all its tags).
import { memo } from "react";
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { CHEVRON_DOWN, PENCIL, TRASH, stillIcon } from "@/components/ui/stillIcon";
import { cn } from "@/lib/cn";
import { formatDate } from "@/lib/format";
import { decisionTags, type Decision } from "@/lib/records";
import { cardBoxHeight, cardSlotHeight, reasoningFits, reasoningLines, REASONING_LINES } from "./cardLayout";

// Fixed markup: a card mounts with every few scrolled frames of a long journal.
const PENCIL_ICON = stillIcon(PENCIL);
const TRASH_ICON = stillIcon(TRASH);
const MORE_ICON = stillIcon(CHEVRON_DOWN);
const LESS_ICON = stillIcon(CHEVRON_DOWN, "rotate-180");

interface CardProps {
  decision: Decision;
  onEdit: (d: Decision) => void;
  onDelete: (d: Decision) => void;
  /** Opened in place: the whole reasoning and every tag, the card as tall as they need. */
  open: boolean;
  onToggle: (id: string) => void;
}

// Memoised with stable handlers: a scrolled list renders only the cards coming into view.
export const DecisionCard = memo(function DecisionCard({ decision, onEdit, onDelete, open, onToggle }: CardProps) {
  const tags = decisionTags(decision);
  const lines = reasoningLines(decision.reasoning);
  const clamped = lines === REASONING_LINES && !open;
  const opens = lines === REASONING_LINES && !reasoningFits(decision.reasoning);
  return (
    <div style={open ? undefined : { height: cardSlotHeight(decision) }} className={open ? "pb-2.5" : undefined}>
      <article
        data-testid="decision"
        style={open ? undefined : { height: cardBoxHeight(decision) }}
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
              title={clamped ? (decision.reasoning ?? undefined) : undefined}
              className={cn(
                "mt-1.5 text-sm leading-5 break-words whitespace-pre-wrap text-foreground-2 select-text",
                open ? undefined : lines === 1 ? "line-clamp-1 h-5" : "line-clamp-2 h-10",
              )}
            >
              {decision.reasoning}
            </p>
          )}
          {tags.length > 0 && (
            <div
              className={cn("mt-2 flex gap-1.5", open ? "flex-wrap" : "h-5 overflow-hidden")}
              title={open ? undefined : tags.join(", ")}
            >
              {tags.map((t, i) => (
                <Badge key={i} tone="muted" className="shrink-0 border border-border">
                  {t}
                </Badge>
              ))}
            </div>
          )}
        </div>
        <div className="flex shrink-0 gap-1">
          {opens && (
            <Button
              variant="ghost"
              size="icon"
              aria-label={open ? "Show less" : "Show more"}
              title={open ? "Show less" : "Show more"}
              aria-expanded={open}
              onClick={() => onToggle(decision.id)}
            >
              {open ? LESS_ICON : MORE_ICON}
            </Button>
          )}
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
