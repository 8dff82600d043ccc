// One tick of the reminder engine: find the due events, record each firing, show the desktop
// notification and hand a full-screen event to the takeover. Every failure is swallowed.
import type { ScheduleEvent } from "@/lib/records";
import { firedKey, isDue, notificationBody, tickCollection } from "./due";
import { isQuietNow, kindEnabled, type NotifPrefs } from "./notifPrefs";
import { SNOOZE_MS, addSnooze, parseSnoozes, snoozeMinutes, snoozedOneOff, takeDueSnoozes, type Snooze } from "./snoozes";

export const TICK_MS = 30_000;

/** The host as the engine sees it; the component wires `db` and `desktop` in. */
export interface EngineHost {
  list(range: { fromIso: string; toIso: string } | null): Promise<ScheduleEvent[]>;
  markFired(id: string, firedAtIso: string): Promise<unknown>;
  upsert(ev: ScheduleEvent): Promise<unknown>;
  loadPrefs(): Promise<NotifPrefs>;
  notify(title: string, body: string): Promise<unknown>;
  readSnoozes(): Promise<string | null>;
  writeSnoozes(text: string): Promise<unknown>;
  /** A short sound when a reminder shows and sound is on. */
  chime?(): void;
}

export interface EngineMemory {
  /** Keys "id:day" of everything handled in this run. */
  fired: Set<string>;
}

const ignore = () => undefined;

function dayBounds(now: Date) {
  const from = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  const to = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1);
  return { fromIso: from.toISOString(), toIso: to.toISOString() };
}

/** Shows one firing; answers true when it turned into a takeover. */
async function fire(
  host: EngineHost,
  ev: ScheduleEvent,
  prefs: NotifPrefs,
  quiet: boolean,
  permission: boolean,
  now: Date,
  takeover: (ev: ScheduleEvent, firedAt: Date, prefs: NotifPrefs) => void,
): Promise<boolean> {
  const nowIso = now.toISOString();
  if (quiet || !kindEnabled(prefs, ev.kind)) {
    await host.markFired(ev.id, nowIso).catch(ignore);
    return false;
  }
  const notifies = ev.os_notify === 1 && permission && prefs.osEnabled;
  const takesOver = ev.full_screen === 1 && prefs.fullscreenEnabled;
  if (notifies) await host.notify(ev.title, notificationBody(ev)).catch(ignore);
  await host.markFired(ev.id, nowIso).catch(ignore);
  if ((notifies || takesOver) && prefs.soundEnabled !== false) host.chime?.();
  if (takesOver) {
    takeover(ev, now, prefs);
    return true;
  }
  return false;
}

/** Snoozes whose time came; failures read as none. The store is rewritten when one is taken. */
async function dueSnoozes(host: EngineHost, now: Date): Promise<Snooze[]> {
  try {
    const { due, keep, changed } = takeDueSnoozes(parseSnoozes(await host.readSnoozes()), now);
    if (changed) await host.writeSnoozes(JSON.stringify(keep)).catch(ignore);
    return due;
  } catch {
    return [];
  }
}

export async function runTick(
  host: EngineHost,
  memory: EngineMemory,
  permission: boolean,
  now: Date,
  takeover: (ev: ScheduleEvent, firedAt: Date, prefs: NotifPrefs) => void,
): Promise<void> {
  try {
    const today = await host.list(dayBounds(now));
    const all = await host.list(null);
    const events = tickCollection(today, all);
    const prefs = await host.loadPrefs();
    const quiet = isQuietNow(prefs, now);

    // A snoozed occurrence comes back whatever the fired set says.
    for (const s of await dueSnoozes(host, now)) {
      // Two overlapping ticks may both read the same snooze before either removes it.
      const key = `${s.id}@${s.atIso}`;
      if (memory.fired.has(key)) continue;
      memory.fired.add(key);
      const ev = events.find((e) => e.id === s.id);
      if (ev && (await fire(host, ev, prefs, quiet, permission, now, takeover))) return;
    }

    for (const ev of events) {
      if (!isDue(ev, now)) continue;
      const key = firedKey(ev.id, now);
      if (memory.fired.has(key)) continue;
      memory.fired.add(key);
      if (await fire(host, ev, prefs, quiet, permission, now, takeover)) return;
    }
  } catch {
    // The next tick runs as usual.
  }
}

/**
 * Snooze from the takeover for the minutes the settings chose. A one-off event moves so its
 * reminder fires then; an occurrence of a recurring event is remembered apart, so the series keeps its time.
 */
export async function snooze(
  host: EngineHost,
  memory: EngineMemory,
  ev: ScheduleEvent,
  now: Date,
  minutes = SNOOZE_MS / 60_000,
): Promise<void> {
  const ms = minutes * 60_000;
  if (ev.recurrence === "none") {
    await host.upsert(snoozedOneOff(ev, now, ms));
    memory.fired.delete(firedKey(ev.id, now));
    return;
  }
  const current = parseSnoozes(await host.readSnoozes());
  await host.writeSnoozes(JSON.stringify(addSnooze(current, ev.id, now, ms)));
}

export { SNOOZE_MS, snoozeMinutes };
