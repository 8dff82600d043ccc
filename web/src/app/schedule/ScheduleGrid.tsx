// The week or day grid: hour gutter, one column per day with clickable hour cells, the event
// blocks (crowded stretches folded into "+N more" chips), all-day events and the current-time line.
import { Repeat } from "lucide-react";
import { memo, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { cn } from "@/lib/cn";
import type { ScheduleEvent } from "@/lib/records";
import {
  GUTTER_PX,
  HOUR_PX,
  INITIAL_SCROLL_PX,
  clockTime,
  eventsOnDay,
  hourLabel,
  minutesSinceMidnight,
  sameDay,
  shortWeekday,
} from "./calendar";
import { DAY_VIEW_LANE_CAP, LANE_CAP, layoutDay, type DayLayout } from "./dayLayout";
import { KindIcon } from "./KindIcon";
import { kindOf, type EventKind } from "./kinds";
import { MoreEventsDialog, type MoreEventsList } from "./MoreEvents";

const HOURS = Array.from({ length: 24 }, (_, h) => h);
/** Times are shown under the title only on blocks taller than this. */
const TIMES_ABOVE_PX = 32;

export interface ScheduleGridProps {
  days: Date[];
  events: ScheduleEvent[];
  kinds: readonly EventKind[];
  onCreate: (start: Date) => void;
  onOpen: (ev: ScheduleEvent) => void;
}

/** The current minute, refreshed once a minute while the grid is shown. */
function useNow(): Date {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const id = window.setInterval(() => setNow(new Date()), 60_000);
    return () => window.clearInterval(id);
  }, []);
  return now;
}

// Memoised: the page re-renders on every keystroke in the drawer, and the grid need not.
export const ScheduleGrid = memo(function ScheduleGrid({ days, events, kinds, onCreate, onOpen }: ScheduleGridProps) {
  const scroller = useRef<HTMLDivElement>(null);
  const now = useNow();
  const [more, setMore] = useState<MoreEventsList | null>(null);
  const layouts = useMemo(() => {
    const cap = days.length === 1 ? DAY_VIEW_LANE_CAP : LANE_CAP;
    return days.map((d) => layoutDay(eventsOnDay(events, d), cap));
  }, [days, events]);
  const hasAllDay = layouts.some((l) => l.allDay.shown.length > 0);
  useLayoutEffect(() => {
    if (scroller.current) scroller.current.scrollTop = INITIAL_SCROLL_PX;
  }, []);
  const template = { gridTemplateColumns: `${GUTTER_PX}px repeat(${days.length}, minmax(0, 1fr))` };

  return (
    <div data-testid="schedule-grid" className="flex min-h-0 flex-1 flex-col overflow-hidden rounded-xl border border-border bg-surface">
      <div className="grid shrink-0 border-b border-border" style={template}>
        <div />
        {days.map((d) => {
          const today = sameDay(d, now);
          return (
            <div
              key={d.toDateString()}
              data-testid="day-heading"
              aria-current={today ? "date" : undefined}
              className={cn("flex items-baseline justify-center gap-1.5 py-2 text-xs text-muted", today && "text-accent")}
            >
              <span className="font-medium uppercase tracking-wide">{shortWeekday(d)}</span>
              <span
                className={cn(
                  "grid h-6 min-w-6 place-items-center rounded-full px-1 text-sm font-semibold text-foreground",
                  today && "bg-accent text-accent-text",
                )}
              >
                {d.getDate()}
              </span>
            </div>
          );
        })}
      </div>
      {hasAllDay && (
        <div data-testid="all-day-row" className="grid shrink-0 border-b border-border" style={template}>
          <span className="self-center pr-2 text-right text-3xs text-muted-2">all-day</span>
          {days.map((d, i) => (
            <AllDayCell key={d.toDateString()} day={d} layout={layouts[i]} kinds={kinds} onOpen={onOpen} onMore={setMore} />
          ))}
        </div>
      )}
      <div ref={scroller} data-testid="schedule-scroll" className="relative min-h-0 flex-1 overflow-y-auto">
        <div className="grid" style={{ ...template, height: 24 * HOUR_PX }}>
          <div className="relative">
            {HOURS.map((h) => (
              <span
                key={h}
                className="absolute right-2 -translate-y-1/2 font-mono text-2xs text-muted-2"
                style={{ top: h * HOUR_PX }}
              >
                {hourLabel(h)}
              </span>
            ))}
          </div>
          {days.map((d, i) => (
            <DayColumn
              key={d.toDateString()}
              day={d}
              layout={layouts[i]}
              kinds={kinds}
              now={sameDay(d, now) ? now : null}
              onCreate={onCreate}
              onOpen={onOpen}
              onMore={setMore}
            />
          ))}
        </div>
      </div>
      <MoreEventsDialog list={more} kinds={kinds} onClose={() => setMore(null)} onOpen={onOpen} />
    </div>
  );
});

/** The strip at the right of a column that an overflowing cluster leaves for its chip. */
const CHIP_STRIP = "calc(var(--spacing) * 10)";

const slot = (lane: number, lanes: number, beside: boolean) => {
  const room = beside ? `(100% - ${CHIP_STRIP})` : "100%";
  return { left: `calc(${room} * ${lane / lanes} + 2px)`, width: `calc(${room} / ${lanes} - 4px)` };
};

function MoreChip({ day, hidden, style, onMore }: { day: Date; hidden: ScheduleEvent[]; style?: React.CSSProperties; onMore: (l: MoreEventsList) => void }) {
  const onGrid = style !== undefined;
  return (
    <button
      type="button"
      data-testid="more-chip"
      onClick={() => onMore({ day, events: hidden })}
      className={cn(
        "overflow-hidden rounded-md border border-border bg-surface-2 px-1 text-2xs font-medium text-foreground transition-colors hover:bg-accent-soft focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none",
        onGrid ? "absolute flex flex-col items-center justify-center text-center leading-none" : "truncate text-left",
      )}
      style={style}
    >
      <span className="max-w-full truncate">+{hidden.length.toLocaleString("en-US")}</span>
      <span className={cn("text-muted", onGrid && "text-3xs")}> more</span>
    </button>
  );
}

function AllDayCell({
  day,
  layout,
  kinds,
  onOpen,
  onMore,
}: {
  day: Date;
  layout: DayLayout<ScheduleEvent>;
  kinds: readonly EventKind[];
  onOpen: (ev: ScheduleEvent) => void;
  onMore: (l: MoreEventsList) => void;
}) {
  return (
    <div className="flex min-w-0 flex-col gap-0.5 border-l border-hairline p-0.5">
      {layout.allDay.shown.map((ev) => (
        <EventBlock key={ev.id} event={ev} kind={kindOf(kinds, ev.kind)} onOpen={onOpen} />
      ))}
      {layout.allDay.hidden.length > 0 && <MoreChip day={day} hidden={layout.allDay.hidden} onMore={onMore} />}
    </div>
  );
}

interface DayColumnProps {
  day: Date;
  layout: DayLayout<ScheduleEvent>;
  kinds: readonly EventKind[];
  now: Date | null;
  onCreate: (start: Date) => void;
  onOpen: (ev: ScheduleEvent) => void;
  onMore: (l: MoreEventsList) => void;
}

const DayColumn = memo(function DayColumn({ day, layout, kinds, now, onCreate, onOpen, onMore }: DayColumnProps) {
  return (
    <div data-testid="day-column" data-day={day.toDateString()} className="relative border-l border-hairline">
      {HOURS.map((h) => (
        <button
          key={h}
          type="button"
          aria-label={`Create at ${h}:00`}
          onClick={() => onCreate(new Date(day.getFullYear(), day.getMonth(), day.getDate(), h))}
          className="block w-full border-t border-hairline transition-colors hover:bg-surface-2 focus-visible:bg-accent-soft focus-visible:outline-none"
          style={{ height: HOUR_PX }}
        />
      ))}
      {layout.blocks.map(({ event, top, height, lane, lanes, beside }) => (
        <EventBlock key={event.id} event={event} kind={kindOf(kinds, event.kind)} style={{ top, height, ...slot(lane, lanes, beside) }} onOpen={onOpen} />
      ))}
      {layout.more.map((m) => (
        <MoreChip
          key={m.top}
          day={day}
          hidden={m.hidden}
          onMore={onMore}
          style={{ top: m.top, height: m.height, right: 2, width: `calc(${CHIP_STRIP} - 2px)` }}
        />
      ))}
      {now && (
        <div
          data-testid="now-line"
          aria-hidden
          className="pointer-events-none absolute inset-x-0 h-0.5 bg-danger layer-raised"
          style={{ top: (minutesSinceMidnight(now) / 60) * HOUR_PX }}
        >
          <span className="absolute -top-1 -left-1 size-2.5 rounded-full bg-danger" />
        </div>
      )}
    </div>
  );
});

function EventBlock({
  event,
  kind,
  style,
  onOpen,
}: {
  event: ScheduleEvent;
  kind: EventKind;
  /** Placed on the time grid; without it the block sits in the all-day strip. */
  style?: React.CSSProperties;
  onOpen: (ev: ScheduleEvent) => void;
}) {
  const color = event.color ?? kind.color;
  const start = new Date(event.start_iso);
  const end = event.end_iso ? new Date(event.end_iso) : null;
  const title = event.title || "Untitled";
  return (
    <button
      type="button"
      data-testid="event-block"
      data-id={event.id}
      onClick={() => onOpen(event)}
      title={title}
      className={cn(
        "overflow-hidden rounded-md border-l-[3px] px-1.5 py-0.5 text-left text-2xs text-foreground shadow-sm transition-[filter] hover:brightness-110 focus-visible:ring-2 focus-visible:ring-accent focus-visible:outline-none",
        style && "absolute",
      )}
      style={{ ...style, borderLeftColor: color, background: `color-mix(in srgb, ${color} 22%, var(--surface))` }}
    >
      <span className="flex items-center gap-1 font-medium">
        <KindIcon iconKey={kind.iconKey} className="size-3 shrink-0" />
        <span className="truncate">{title}</span>
        {event.recurrence !== "none" && <Repeat className="size-3 shrink-0 text-muted" aria-label="Repeats" />}
      </span>
      {typeof style?.height === "number" && style.height > TIMES_ABOVE_PX && (
        <span className="block truncate font-mono text-3xs text-muted">
          {clockTime(start)}
          {end && !Number.isNaN(end.getTime()) ? ` – ${clockTime(end)}` : ""}
        </span>
      )}
    </button>
  );
}
