// The event drawer's form: a draft from a stored or new event, and the checked payload it saves.
import type { ScheduleEvent } from "@/lib/records";
import { fromLocalInput, toLocalInput } from "./calendar";

export const RECURRENCES = [
  { value: "none", label: "Does not repeat" },
  { value: "daily", label: "Every day" },
  { value: "weekdays", label: "Weekdays (Mon–Fri)" },
  { value: "weekly", label: "Every week" },
] as const;

export interface EventDraft {
  id?: string;
  title: string;
  description: string;
  kind: string;
  color: string | null;
  /** Local date-and-time field values. */
  start: string;
  end: string;
  recurrence: string;
  /** As typed; read by `notifyMinutes`. */
  notifyBefore: string;
  fullScreen: boolean;
  osNotify: boolean;
  lastFiredIso: string | null;
}

export type EventPayload = Omit<ScheduleEvent, "id" | "created_at" | "updated_at" | "deleted_at"> & { id?: string };

/** A new event at `start` (local), one hour long. */
export function newDraft(start: Date): EventDraft {
  const startIso = start.toISOString();
  return {
    title: "",
    description: "",
    kind: "event",
    color: null,
    start: toLocalInput(startIso),
    end: toLocalInput(new Date(start.getTime() + 3_600_000).toISOString()),
    recurrence: "none",
    notifyBefore: "5",
    fullScreen: false,
    osNotify: true,
    lastFiredIso: null,
  };
}

/** The current hour, on the hour: where "New event" starts. */
export function currentHour(now: Date): Date {
  const d = new Date(now);
  d.setMinutes(0, 0, 0);
  return d;
}

export function draftOf(ev: ScheduleEvent): EventDraft {
  return {
    id: ev.id,
    title: ev.title ?? "",
    description: ev.description ?? "",
    kind: ev.kind || "event",
    color: ev.color,
    start: toLocalInput(ev.start_iso),
    end: toLocalInput(ev.end_iso),
    recurrence: ev.recurrence || "none",
    notifyBefore: String(ev.notify_before_min ?? 0),
    fullScreen: ev.full_screen === 1,
    osNotify: ev.os_notify === 1,
    lastFiredIso: ev.last_fired_iso,
  };
}

/** Empty, negative or unreadable: 0; fractions cut to whole minutes. */
export function notifyMinutes(text: string): number {
  const n = Number(text.trim());
  return Number.isFinite(n) && n > 0 ? Math.trunc(n) : 0;
}

/** Choosing bedtime turns full-screen on; any other kind leaves it as it is. */
export function withKind(draft: EventDraft, kind: string): EventDraft {
  return { ...draft, kind, fullScreen: kind === "bedtime" ? true : draft.fullScreen };
}

/** The payload to save, or the message that refuses it. */
export function payloadOf(draft: EventDraft): { payload: EventPayload } | { error: string } {
  if (!draft.title.trim()) return { error: "Title is required" };
  const start_iso = fromLocalInput(draft.start);
  if (!start_iso) return { error: "Start is required" };
  const end_iso = draft.end.trim() ? fromLocalInput(draft.end) : null;
  if (draft.end.trim() && !end_iso) return { error: "End is not a valid time" };
  if (end_iso && Date.parse(end_iso) < Date.parse(start_iso)) return { error: "End must not be before the start" };
  const payload: EventPayload = {
    title: draft.title,
    // An empty description is stored as none, so a notification falls back to the kind's line.
    description: draft.description.trim() ? draft.description : null,
    kind: draft.kind,
    color: draft.color,
    start_iso,
    end_iso,
    all_day: 0,
    recurrence: draft.recurrence,
    notify_before_min: notifyMinutes(draft.notifyBefore),
    full_screen: draft.fullScreen ? 1 : 0,
    os_notify: draft.osNotify ? 1 : 0,
    last_fired_iso: draft.lastFiredIso,
  };
  if (draft.id) payload.id = draft.id;
  return { payload };
}
