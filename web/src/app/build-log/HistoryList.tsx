// The build log's earlier entries: one line per day, opened in place to read the whole entry.
import { memo } from "react";
import { Badge } from "@/components/ui/Badge";
import { CHEVRON_DOWN, CHEVRON_RIGHT, stillIcon } from "@/components/ui/stillIcon";
import { VirtualList } from "@/components/ui/VirtualList";
import { useOpenRows } from "@/lib/hooks";
import type { BuildLog } from "@/lib/records";
import { preview } from "./logic";

/** A closed entry is exactly this tall (h-9), so only opened ones are measured. */
const ROW_HEIGHT = 36;
// Fixed markup: a row mounts with every scrolled frame of a long history.
const OPENED = stillIcon(CHEVRON_DOWN, "size-4 shrink-0 text-muted");
const CLOSED = stillIcon(CHEVRON_RIGHT, "size-4 shrink-0 text-muted");

export function HistoryList({ entries }: { entries: BuildLog[] }) {
  const [open, toggle] = useOpenRows();
  return (
    <VirtualList
      items={entries}
      getKey={(l) => l.id}
      estimateSize={ROW_HEIGHT}
      fixedSize={(l) => !open.has(l.id)}
      renderItem={(l) => <HistoryRow log={l} open={open.has(l.id)} onToggle={toggle} />}
    />
  );
}

const HistoryRow = memo(function HistoryRow({ log: l, open, onToggle }: { log: BuildLog; open: boolean; onToggle: (id: string) => void }) {
  const raw = l.raw_content ?? "";
  return (
    <div data-testid="history-row">
      <button
        type="button"
        aria-expanded={open}
        onClick={() => onToggle(l.id)}
        className="flex h-9 w-full items-center gap-2 rounded-lg px-2 text-left text-sm hover:bg-surface-2"
      >
        {open ? OPENED : CLOSED}
        <span className="shrink-0 font-mono text-xs text-foreground">{l.date}</span>
        {raw === "" && <Badge tone="muted">empty</Badge>}
        <span className="min-w-0 flex-1 truncate text-right text-xs text-muted">{preview(raw)}</span>
      </button>
      {open && (
        <p className="mx-2 mb-2 ml-8 rounded-md bg-surface-2 px-3 py-2 text-sm whitespace-pre-wrap text-foreground-2 select-text">
          {raw === "" ? "(empty)" : raw}
        </p>
      )}
    </div>
  );
});
