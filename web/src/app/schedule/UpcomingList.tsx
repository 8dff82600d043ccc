// The Upcoming column beside the grid: the next events of the shown range, each opening its event.
import { CalendarDays, Repeat } from "lucide-react";
import { Badge } from "@/components/ui/Badge";
import type { ScheduleEvent } from "@/lib/records";
import { clockTime, shortWeekday } from "./calendar";
import { KindIcon } from "./KindIcon";
import { kindOf, type EventKind } from "./kinds";

interface UpcomingListProps {
  events: ScheduleEvent[];
  kinds: readonly EventKind[];
  onOpen: (ev: ScheduleEvent) => void;
}

export function UpcomingList({ events, kinds, onOpen }: UpcomingListProps) {
  return (
    <aside data-testid="upcoming" className="hidden w-64 shrink-0 flex-col gap-2 overflow-y-auto lg:flex">
      <h2 className="flex items-center gap-2 text-xs font-semibold tracking-wide text-muted uppercase">
        Upcoming <Badge tone="muted">{events.length}</Badge>
      </h2>
      {events.length === 0 ? (
        <p className="rounded-xl border border-dashed border-border p-4 text-sm text-muted">
          <CalendarDays className="mb-2 size-4" />
          Click an hour slot in the grid to create an event.
        </p>
      ) : (
        events.map((ev) => <UpcomingCard key={ev.id} event={ev} kind={kindOf(kinds, ev.kind)} onOpen={onOpen} />)
      )}
    </aside>
  );
}

function UpcomingCard({ event, kind, onOpen }: { event: ScheduleEvent; kind: EventKind; onOpen: (ev: ScheduleEvent) => void }) {
  const start = new Date(event.start_iso);
  const end = event.end_iso ? new Date(event.end_iso) : null;
  return (
    <button
      type="button"
      data-testid="upcoming-card"
      onClick={() => onOpen(event)}
      className="rounded-xl border border-border bg-surface p-3 text-left transition-colors hover:bg-surface-2"
    >
      <div className="mb-1 flex items-center gap-1.5 text-2xs text-muted">
        <span style={{ color: event.color ?? kind.color }}>
          <KindIcon iconKey={kind.iconKey} className="size-3.5" />
        </span>
        {kind.label}
        {event.recurrence !== "none" && <Repeat className="size-3" aria-label="Repeats" />}
        {event.full_screen === 1 && (
          <Badge tone="warning" className="ml-auto">
            Full-screen
          </Badge>
        )}
      </div>
      <div className="truncate text-sm font-medium text-foreground">{event.title || "Untitled"}</div>
      <div className="font-mono text-2xs text-muted">
        {shortWeekday(start)} {start.getDate()} · {clockTime(start)}
        {end && !Number.isNaN(end.getTime()) ? ` – ${clockTime(end)}` : ""}
      </div>
    </button>
  );
}

