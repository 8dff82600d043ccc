// The customers table: its column heads over the long list of rows, only the shown rows mounted.
import { VirtualList } from "@/components/ui/VirtualList";
import { cn } from "@/lib/cn";
import type { Customer } from "@/lib/records";
import { COLUMNS, CustomerRow, ROW_HEIGHT, WIDE_ONLY, type RowActions } from "./CustomerRow";
import type { HistoryStore } from "./historyStore";

// Rows are fixed and drawn in the scroll event, so a few beyond each edge cover a fast scroll;
// every extra row is painted and layered again whenever a row comes in.
const OVERSCAN = 4;

const HEADS = ["Name", "Company", "Stage", "Plan", "MRR", "Trend", "Health", "Last contact", ""];

interface Props {
  customers: Customer[];
  plans: string[];
  histories: HistoryStore;
  actions: RowActions;
}

export function CustomerTable({ customers, plans, histories, actions }: Props) {
  return (
    <div role="table" aria-label="Customers" className="@container rounded-xl border border-border bg-surface">
      <div role="row" className={cn(COLUMNS, "h-9 border-b border-hairline px-3 text-2xs font-semibold tracking-wider text-muted uppercase")}>
        {HEADS.map((h, i) => (
          <span key={i} role="columnheader" className={cn("truncate", h === "MRR" && "text-right", (h === "Company" || h === "Trend") && WIDE_ONLY)}>
            {h}
          </span>
        ))}
      </div>
      <VirtualList
        role="rowgroup"
        items={customers}
        getKey={(c) => c.id}
        estimateSize={ROW_HEIGHT}
        fixedSize
        overscan={OVERSCAN}
        renderItem={(c) => <CustomerRow customer={c} plans={plans} histories={histories} actions={actions} />}
      />
    </div>
  );
}
