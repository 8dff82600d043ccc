// One row of the interviews table; the column template is shared with the header row.
import { memo } from "react";
import { TRASH, stillIcon } from "@/components/ui/stillIcon";
import { cn } from "@/lib/cn";
import { formatDate } from "@/lib/format";
import type { InterviewSummary } from "@/lib/records";
import { StatusBadge } from "./InterviewPanel";

export const ROW_HEIGHT = 44;
// Fixed markup: a row mounts with every few scrolled frames of a long list.
const TRASH_ICON = stillIcon(TRASH);
// Name, brokerage, date, status, pains, delete; brokerage and date give way when the table is narrow.
export const COLUMNS =
  "grid grid-cols-[minmax(0,1fr)_6rem_3.5rem_2.5rem] @xl:grid-cols-[minmax(0,1.3fr)_minmax(0,1fr)_7.5rem_6rem_3.5rem_2.5rem]";

export function InterviewHeaderRow() {
  return (
    <div
      role="row"
      aria-rowindex={1}
      className={cn(
        COLUMNS,
        "h-9 shrink-0 items-center gap-3 border-b border-hairline px-4 text-2xs font-semibold tracking-caps text-muted uppercase",
      )}
    >
      <span>Agent</span>
      <span className="hidden @xl:block">Brokerage</span>
      <span className="hidden @xl:block">Date</span>
      <span>Status</span>
      <span className="text-right">Pains</span>
      <span />
    </div>
  );
}

// Memoised with stable handlers: a scrolled list re-renders only the rows that come into view.
export const InterviewRow = memo(function InterviewRow({
  interview: i,
  index,
  active,
  onOpen,
  onDelete,
}: {
  interview: InterviewSummary;
  /** Place in the list; rows of a long list stand in any document order, so it is told. */
  index: number;
  active: boolean;
  onOpen: (id: string) => void;
  onDelete: (interview: InterviewSummary) => void;
}) {
  return (
    <div
      role="row"
      tabIndex={0}
      data-testid="interview-row"
      aria-selected={active}
      // The header row is the first.
      aria-rowindex={index + 2}
      onClick={() => onOpen(i.id)}
      onKeyDown={(e) => {
        if (e.key === "Enter" && e.target === e.currentTarget) onOpen(i.id);
      }}
      style={{ height: ROW_HEIGHT }}
      className={cn(
        COLUMNS,
        "group cursor-default items-center gap-3 border-b border-hairline px-4 text-sm outline-none hover:bg-surface-2 focus-visible:bg-surface-2",
        active && "bg-accent-soft hover:bg-accent-soft",
      )}
    >
      <span className="truncate font-semibold text-foreground">{i.agent_name}</span>
      <span className="hidden truncate text-foreground-2 @xl:block">{i.brokerage || "—"}</span>
      <span className="hidden text-muted tabular-nums @xl:block">{formatDate(i.date)}</span>
      <span>
        <StatusBadge status={i.status} />
      </span>
      <span className="text-right font-mono text-xs text-foreground-2 tabular-nums">{i.pain_count}</span>
      <button
        type="button"
        aria-label="Delete"
        onClick={(e) => {
          e.stopPropagation();
          onDelete(i);
        }}
        className="grid size-7 place-items-center justify-self-end rounded-md text-muted opacity-0 transition-opacity group-hover:opacity-100 group-focus-within:opacity-100 hover:bg-surface-3 hover:text-danger focus-visible:opacity-100 [&_svg]:size-3.5"
      >
        {TRASH_ICON}
      </button>
    </div>
  );
});
