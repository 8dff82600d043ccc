// Ticks of the reminder engine against an in-memory host: what fires, what is stamped, what is shown.
import { beforeEach, describe, expect, it } from "vitest";
import type { ScheduleEvent } from "@/lib/records";
import { runTick, snooze, snoozeMinutes, type EngineHost, type EngineMemory } from "./engine";
import { defaultNotifPrefs, type NotifPrefs } from "./notifPrefs";

const local = (h: number, mi = 0, s = 0, d = 7) => new Date(2026, 0, d, h, mi, s);

function event(id: string, over: Partial<ScheduleEvent> = {}): ScheduleEvent {
  return {
    id,
    title: `Title ${id}`,
    description: null,
    kind: "event",
    color: null,
    start_iso: local(14).toISOString(),
    end_iso: null,
    all_day: 0,
    recurrence: "none",
    notify_before_min: 0,
    full_screen: 0,
    os_notify: 1,
    last_fired_iso: null,
    created_at: "",
    updated_at: "",
    ...over,
  } as ScheduleEvent;
}

class FakeHost implements EngineHost {
  events: ScheduleEvent[] = [];
  prefs: NotifPrefs = defaultNotifPrefs();
  snoozes: string | null = null;
  notified: [string, string][] = [];
  marked: [string, string][] = [];
  failList = false;
  async list(range: { fromIso: string; toIso: string } | null) {
    if (this.failList) throw "database error: locked";
    const inRange = (e: ScheduleEvent) => !range || (e.start_iso >= range.fromIso && e.start_iso <= range.toIso);
    return this.events.filter(inRange).map((e) => ({ ...e }));
  }
  async markFired(id: string, at: string) {
    this.marked.push([id, at]);
    const e = this.events.find((x) => x.id === id);
    if (e) e.last_fired_iso = at;
    return null;
  }
  async upsert(ev: ScheduleEvent) {
    this.events = this.events.map((e) => (e.id === ev.id ? { ...ev } : e));
    return ev.id;
  }
  async loadPrefs() {
    return this.prefs;
  }
  async notify(title: string, body: string) {
    this.notified.push([title, body]);
    return null;
  }
  async readSnoozes() {
    return this.snoozes;
  }
  async writeSnoozes(text: string) {
    this.snoozes = text;
    return null;
  }
  chimes = 0;
  chime() {
    this.chimes += 1;
  }
}

let host: FakeHost;
let memory: EngineMemory;
let takeovers: string[];
const tick = (now: Date, permission = true) => runTick(host, memory, permission, now, (ev) => takeovers.push(ev.id));

beforeEach(() => {
  host = new FakeHost();
  memory = { fired: new Set() };
  takeovers = [];
});

describe("a tick", () => {
  it("notifies, stamps and fires once per day", async () => {
    host.events = [event("a", { kind: "deep-work" })];
    await tick(local(14, 0, 0));
    await tick(local(14, 0, 30));
    expect(host.notified).toEqual([["Title a", "Deep work block starting."]]);
    expect(host.marked).toEqual([["a", local(14).toISOString()]]);
  });

  it("two overlapping ticks fire an event once", async () => {
    host.events = [event("a")];
    await Promise.all([tick(local(14)), tick(local(14))]);
    expect(host.notified).toHaveLength(1);
  });

  it("quiet hours stamp the event and show nothing", async () => {
    host.prefs = { ...host.prefs, quietHoursEnabled: true, quietFrom: "23:00", quietTo: "07:00" };
    host.events = [event("early", { start_iso: local(6, 59).toISOString(), full_screen: 1 })];
    await tick(local(6, 59, 30));
    expect([host.notified, takeovers, host.marked.map((m) => m[0])]).toEqual([[], [], ["early"]]);
  });

  it.each([
    ["a switched-off kind is stamped silently", "meeting", { meeting: false }, 0],
    ["a custom kind without a switch fires", "gym", { meeting: false }, 1],
  ])("%s", async (_, kind, kinds, shown) => {
    host.prefs = { ...host.prefs, kinds: { ...host.prefs.kinds, ...kinds } };
    host.events = [event("k", { kind })];
    await tick(local(14));
    expect(host.notified).toHaveLength(shown);
    expect(host.marked).toHaveLength(1);
  });

  it.each([
    ["both switches: notification then takeover", true, true, 1, ["b"]],
    ["takeovers off: notification only", false, true, 1, []],
    ["no permission: takeover only", true, false, 0, ["b"]],
  ])("%s", async (_, fullscreenEnabled, permission, notes, taken) => {
    host.prefs = { ...host.prefs, fullscreenEnabled };
    host.events = [event("b", { full_screen: 1 })];
    await tick(local(14), permission);
    expect(host.notified).toHaveLength(notes);
    expect(takeovers).toEqual(taken);
  });

  it("of two full-screen events, the second waits for the next tick", async () => {
    host.events = [event("one", { full_screen: 1 }), event("two", { full_screen: 1, start_iso: local(14, 0, 1).toISOString() })];
    await tick(local(14, 0, 30));
    expect(takeovers).toEqual(["one"]);
    await tick(local(14, 1));
    expect(takeovers).toEqual(["one", "two"]);
  });

  it("a failed list skips the tick without stamping anything", async () => {
    host.events = [event("a")];
    host.failList = true;
    await tick(local(14));
    host.failList = false;
    await tick(local(14, 0, 30));
    expect(host.notified).toHaveLength(1);
  });

  it("a recurring event stored on another day fires on a matching day", async () => {
    host.events = [event("r", { recurrence: "daily", start_iso: local(9, 0, 0, 1).toISOString() })];
    await tick(local(9, 1));
    expect(host.notified).toHaveLength(1);
  });
});

describe("snooze", () => {
  it("a one-off event comes back five minutes later whatever its lead", async () => {
    host.events = [event("o", { full_screen: 1, notify_before_min: 10, start_iso: local(14, 10).toISOString() })];
    await tick(local(14));
    await snooze(host, memory, host.events[0], local(14, 0, 20));
    expect(host.events[0].last_fired_iso).toBeNull();
    await tick(local(14, 4, 50));
    expect(takeovers).toEqual(["o"]);
    await tick(local(14, 5, 20));
    expect(takeovers).toEqual(["o", "o"]);
  });

  it("a recurring occurrence comes back five minutes later and the series keeps its time", async () => {
    const start = local(9, 0, 0, 1).toISOString();
    host.events = [event("r", { recurrence: "daily", full_screen: 1, start_iso: start })];
    await tick(local(9, 0, 10));
    await snooze(host, memory, host.events[0], local(9, 0, 20));
    expect(host.events[0].start_iso).toBe(start);
    await tick(local(9, 5, 0));
    expect(takeovers).toEqual(["r"]);
    await tick(local(9, 5, 20));
    expect(takeovers).toEqual(["r", "r"]);
    // Taken once; tomorrow the series fires at 09:00 as before.
    await tick(local(9, 5, 50));
    await tick(local(9, 0, 10, 8));
    expect(takeovers).toEqual(["r", "r", "r"]);
    expect(JSON.parse(host.snoozes!)).toEqual([]);
  });

  it("a snooze found more than five minutes late is dropped", async () => {
    host.events = [event("r", { recurrence: "daily", start_iso: local(9).toISOString() })];
    await snooze(host, memory, host.events[0], local(9));
    await tick(local(9, 11));
    expect(host.notified).toHaveLength(0);
    expect(JSON.parse(host.snoozes!)).toEqual([]);
  });
});

describe("snooze under overlapping ticks", () => {
  it("a snoozed occurrence comes back once", async () => {
    host.events = [event("r", { recurrence: "daily", full_screen: 1, start_iso: local(9).toISOString() })];
    await snooze(host, memory, host.events[0], local(9));
    await Promise.all([tick(local(9, 5, 5)), tick(local(9, 5, 5))]);
    expect(takeovers).toEqual(["r"]);
  });
});

describe("the snooze length and the chime follow the settings", () => {
  it.each([
    [{ snoozeMinutes: 15 }, 15],
    [{ snoozeMinutes: 500 }, 120],
    [{ snoozeMinutes: 0 }, 5],
    [{ snoozeMinutes: "ten" }, 5],
    [{}, 5],
  ])("snooze minutes of %j read as %i", (prefs, minutes) => {
    expect(snoozeMinutes(prefs)).toBe(minutes);
  });

  it("a one-off snoozed for 15 minutes comes back after 15, not 5", async () => {
    host.events = [event("o", { full_screen: 1, start_iso: local(14).toISOString() })];
    await tick(local(14));
    await snooze(host, memory, host.events[0], local(14, 0, 20), 15);
    await tick(local(14, 5, 30));
    expect(takeovers).toEqual(["o"]);
    await tick(local(14, 15, 30));
    expect(takeovers).toEqual(["o", "o"]);
  });

  it("a recurring occurrence snoozed for 10 minutes comes back after 10", async () => {
    host.events = [event("r", { recurrence: "daily", full_screen: 1, start_iso: local(9, 0, 0, 1).toISOString() })];
    await tick(local(9, 0, 10));
    await snooze(host, memory, host.events[0], local(9, 0, 20), 10);
    await tick(local(9, 5, 30));
    expect(takeovers).toEqual(["r"]);
    await tick(local(9, 10, 30));
    expect(takeovers).toEqual(["r", "r"]);
  });

  it.each([
    ["sound on, shown", { soundEnabled: true }, 1],
    ["sound off", { soundEnabled: false }, 0],
    ["quiet hours", { soundEnabled: true, quietHoursEnabled: true, quietFrom: "13:00", quietTo: "15:00" }, 0],
    ["nothing shown (both deliveries off)", { soundEnabled: true, osEnabled: false, fullscreenEnabled: false }, 0],
  ])("chimes: %s", async (_name, prefs, chimes) => {
    host.prefs = { ...defaultNotifPrefs(), ...prefs };
    host.events = [event("c", { full_screen: 1 })];
    await tick(local(14));
    expect(host.chimes).toBe(chimes);
  });
});
