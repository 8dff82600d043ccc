// The events a crowded stretch of a day column folds away, listed behind its "+N more" chip; each
// opens in the event drawer.
import { Repeat } from "lucide-react";
import { Dialog } from "@/components/ui/Dialog";
import { VirtualList } from "@/components/ui/VirtualList";
import type { ScheduleEvent } from "@/lib/records";
import { clockTime, longDay } from "./calendar";
import { KindIcon } from "./KindIcon";
import { kindOf, type EventKind } from "./kinds";

export interface MoreEventsList {
  day: Date;
  events: ScheduleEvent[];
}

function timeRange(ev: ScheduleEvent): string {
  if (ev.all_day === 1) return "All day";
  const start = new Date(ev.start_iso);
  const end = ev.end_iso ? new Date(ev.end_iso) : null;
  return clockTime(start) + (end && !Number.isNaN(end.getTime()) ? ` – ${clockTime(end)}` : "");
}

export function MoreEventsDialog({
  list,
  kinds,
  onClose,
  onOpen,
}: {
  list: MoreEventsList | null;
  kinds: readonly EventKind[];
  onClose: () => void;
  onOpen: (ev: ScheduleEvent) => void;
}) {
  const n = list?.events.length ?? 0;
  return (
    <Dialog
      open={list !== null}
      onOpenChange={(open) => !open && onClose()}
      title={`${n.toLocaleString("en-US")} more event${n === 1 ? "" : "s"}`}
      description={list ? longDay(list.day) : undefined}
    >
      <div data-testid="more-events">
        <VirtualList
          items={list?.events ?? []}
          getKey={(ev) => ev.id}
          estimateSize={40}
          renderItem={(ev) => {
            const kind = kindOf(kinds, ev.kind);
            return (
              <button
                type="button"
                onClick={() => {
                  onClose();
                  onOpen(ev);
                }}
                className="flex w-full items-center gap-2 rounded-md px-2 py-2 text-left text-sm transition-colors hover:bg-surface-2 focus-visible:bg-accent-soft focus-visible:outline-none"
              >
                <span className="shrink-0" style={{ color: ev.color ?? kind.color }}>
                  <KindIcon iconKey={kind.iconKey} className="size-3.5" />
                </span>
                <span className="min-w-0 flex-1 truncate font-medium text-foreground">{ev.title || "Untitled"}</span>
                {ev.recurrence !== "none" && <Repeat className="size-3 shrink-0 text-muted" aria-label="Repeats" />}
                <span className="shrink-0 font-mono text-2xs text-muted">{timeRange(ev)}</span>
              </button>
            );
          }}
        />
      </div>
    </Dialog>
  );
}
