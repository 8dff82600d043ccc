// "What's next": today's coming events from the two-day window, and the bedtime line.
import { Link } from "react-router-dom";
import { Card } from "@/components/ui/Card";
import { Skeleton } from "@/components/ui/Skeleton";
import { cn } from "@/lib/cn";
import { isOn, type ScheduleEvent } from "@/lib/records";
import { clockTime, nextBedtime, upcomingEvents, weekdayTime } from "./today";

export function NextCard({ events, now, className }: { events: ScheduleEvent[] | undefined; now: Date; className?: string }) {
  const rows = events ? upcomingEvents(events, now) : [];
  const bedtime = events ? nextBedtime(events, now) : null;
  return (
    <Card
      title="What's next"
      className={cn("flex flex-col", className)}
      bodyClassName="flex flex-1 flex-col gap-3"
      extra={
        <Link to="/schedule" className="text-xs font-medium text-accent hover:underline">
          Schedule
        </Link>
      }
    >
      {events === undefined ? (
        <div className="flex flex-col gap-3 py-1">
          <Skeleton className="h-4 w-2/3" />
          <Skeleton className="h-4 w-1/2" />
        </div>
      ) : rows.length === 0 ? (
        <div data-testid="open-day">
          <p className="text-sm font-medium text-foreground">Open day</p>
          <p className="mt-1 text-xs text-muted">Nothing scheduled. Plan deep work in Schedule.</p>
        </div>
      ) : (
        <ul data-testid="next-list" className="flex flex-col gap-1">
          {rows.map((e) => (
            <li key={e.id} className="flex min-h-8 items-center gap-2.5">
              <span className="w-16 shrink-0 font-mono text-xs text-muted tabular-nums">{clockTime(e.start_iso)}</span>
              <EventDot color={e.color} />
              <span className="min-w-0 flex-1 truncate text-sm text-foreground" title={e.title}>
                {e.title}
              </span>
              {e.kind && (
                <span className="shrink-0 text-3xs font-semibold tracking-caps text-muted uppercase">{e.kind}</span>
              )}
            </li>
          ))}
        </ul>
      )}
      {bedtime && (
        <p
          data-testid="bedtime-line"
          className="mt-auto flex items-center gap-2 border-t border-hairline pt-3 text-xs text-foreground-2"
        >
          <span className="min-w-0 truncate">
            <span className="font-medium">Bedtime</span> · {bedtime.title}
          </span>
          <span className="shrink-0 font-mono text-muted">{weekdayTime(bedtime.start_iso)}</span>
          {isOn(bedtime.full_screen) && (
            <span className="ml-auto shrink-0 rounded-full border border-border-strong px-2 py-px text-3xs font-medium text-muted">
              Takeover
            </span>
          )}
        </p>
      )}
    </Card>
  );
}

function EventDot({ color }: { color: string | null }) {
  // The event's own colour is data, not a theme choice; without one the accent stands in.
  return color ? (
    <span aria-hidden className="size-2 shrink-0 rounded-full" style={{ backgroundColor: color }} />
  ) : (
    <span aria-hidden className="size-2 shrink-0 rounded-full bg-accent" />
  );
}
