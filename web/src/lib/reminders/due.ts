// When a reminder is due: the fire time of one-off events, the daily occurrence of recurring ones,
// the day key of the fired set and the text a notification carries.
import type { ScheduleEvent } from "@/lib/records";

/** How long after its fire time a reminder may still go off. */
export const CATCH_UP_MS = 300_000;

export type DueFields = Pick<ScheduleEvent, "start_iso" | "recurrence" | "notify_before_min" | "last_fired_iso">;

/** The stored start minus the lead time; NaN when the start is unreadable. */
export function fireTime(ev: Pick<ScheduleEvent, "start_iso" | "notify_before_min">): number {
  return Date.parse(ev.start_iso) - (ev.notify_before_min ?? 0) * 60_000;
}

/** Whether a recurring event has an occurrence on `now`'s local day. */
export function recursOn(ev: Pick<ScheduleEvent, "start_iso" | "recurrence">, now: Date): boolean {
  switch (ev.recurrence) {
    case "daily":
      return true;
    case "weekdays":
      return now.getDay() >= 1 && now.getDay() <= 5;
    case "weekly":
      return new Date(ev.start_iso).getDay() === now.getDay();
    default:
      return false;
  }
}

/** Today's occurrence of a recurring event's fire time: the fire time's local hour and minute. */
export function occurrenceFireTime(ev: Pick<ScheduleEvent, "start_iso" | "notify_before_min">, now: Date): number {
  const fire = new Date(fireTime(ev));
  return new Date(now.getFullYear(), now.getMonth(), now.getDate(), fire.getHours(), fire.getMinutes()).getTime();
}

const sameLocalDay = (a: Date, b: Date) =>
  a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();

export function isDue(ev: DueFields, now: Date): boolean {
  const t = now.getTime();
  if (ev.recurrence === "none") {
    const fire = fireTime(ev);
    return t >= fire && t - fire <= CATCH_UP_MS && !ev.last_fired_iso;
  }
  if (!recursOn(ev, now)) return false;
  const fire = occurrenceFireTime(ev, now);
  if (!(t >= fire && t - fire <= CATCH_UP_MS)) return false;
  const last = ev.last_fired_iso ? new Date(ev.last_fired_iso) : null;
  return !(last && !Number.isNaN(last.getTime()) && sameLocalDay(last, now));
}

/** The fired-set key of an event on `now`'s day: "id:Mon Jan 05 2026". */
export function firedKey(id: string, now: Date): string {
  return `${id}:${now.toDateString()}`;
}

const KIND_BODIES: Record<string, string> = {
  bedtime: "Time to wind down.",
  "deep-work": "Deep work block starting.",
  meeting: "Meeting starting.",
  reminder: "Reminder",
};

/** The notification text: the description, or the kind's own line. */
export function notificationBody(ev: Pick<ScheduleEvent, "description" | "kind">): string {
  return ev.description ?? KIND_BODIES[ev.kind] ?? "Scheduled event";
}

/** Today's events in start order, then every recurring event not already among them. */
export function tickCollection<T extends Pick<ScheduleEvent, "id" | "recurrence">>(today: readonly T[], all: readonly T[]): T[] {
  const byId = new Map<string, T>();
  for (const e of today) if (!byId.has(e.id)) byId.set(e.id, e);
  for (const e of all) if (e.recurrence !== "none" && !byId.has(e.id)) byId.set(e.id, e);
  return [...byId.values()];
}
