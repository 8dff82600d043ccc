// Cases for the Today page rules: windows, the "What's next" boundaries, bedtime, progress and reordering.
import { describe, expect, it } from "vitest";
import { clockView, focusProgress, nextBedtime, reorderWrites, scheduleWindow, upcomingEvents } from "./today";

// Tests run in America/Los_Angeles: 2026-03-10 09:00 local is 16:00 UTC.
const NOW = new Date(2026, 2, 10, 9, 0, 0);
const at = (h: number, m: number, dayOffset = 0) => new Date(2026, 2, 10 + dayOffset, h, m).toISOString();
const ev = (start_iso: string, kind = "event", title = start_iso) => ({ start_iso, kind, title });

describe("scheduleWindow", () => {
  it("runs from local midnight to local midnight two days later", () => {
    expect(scheduleWindow(NOW)).toEqual({ fromIso: "2026-03-10T07:00:00.000Z", toIso: "2026-03-12T07:00:00.000Z" });
  });
  it("spans the spring-forward night without losing the hour", () => {
    // 2026-03-08 is the change to daylight time in Los Angeles.
    expect(scheduleWindow(new Date(2026, 2, 7, 23, 30))).toEqual({
      fromIso: "2026-03-07T08:00:00.000Z",
      toIso: "2026-03-09T07:00:00.000Z",
    });
  });
});

describe("upcomingEvents", () => {
  it.each([
    ["started nine minutes ago", at(8, 51), true],
    ["started exactly ten minutes ago", at(8, 50), true],
    ["started eleven minutes ago", at(8, 49), false],
    ["later today", at(23, 59), true],
    ["tomorrow morning", at(7, 0, 1), false],
    ["unreadable start", "soon", false],
  ])("%s → listed: %s", (_, start, listed) => {
    expect(upcomingEvents([ev(start)], NOW).length).toBe(listed ? 1 : 0);
  });

  it("sorts by start text and keeps at most five", () => {
    const events = [13, 10, 15, 11, 12, 14].map((h) => ev(at(h, 0)));
    expect(upcomingEvents(events, NOW).map((e) => new Date(e.start_iso).getHours())).toEqual([10, 11, 12, 13, 14]);
  });
});

describe("nextBedtime", () => {
  it("takes a bedtime event tomorrow when none is pending today", () => {
    const tomorrow = ev(at(22, 30, 1), "bedtime", "Lights out");
    expect(nextBedtime([ev(at(22, 0)), tomorrow], NOW)).toBe(tomorrow);
  });
  it("prefers the earliest pending one and skips those more than five minutes past", () => {
    const past = ev(at(8, 54), "bedtime", "nap");
    const recent = ev(at(8, 56), "bedtime", "recent");
    const tonight = ev(at(22, 0), "bedtime", "tonight");
    expect(nextBedtime([tonight, past, recent], NOW)).toBe(recent);
    expect(nextBedtime([past], NOW)).toBeNull();
  });
});

describe("clockView", () => {
  const events = [
    { id: "standup", start_iso: at(8, 55), kind: "event" },
    { id: "nap", start_iso: at(9, 20), kind: "bedtime" },
  ];
  const later = (h: number, m: number, dayOffset = 0) => new Date(2026, 2, 10 + dayOffset, h, m);
  it.each([
    ["a minute on, nothing passes: same view", later(9, 0), later(9, 1), true],
    ["the standup passes its ten minutes: new view", later(9, 0), later(9, 6), false],
    ["the nap starts, still listed and still the bedtime: same view", later(9, 7), later(9, 21), true],
    ["the nap is more than five minutes past: new view", later(9, 7), later(9, 26), false],
  ])("%s", (_, from, to, same) => {
    expect(clockView(events, from) === clockView(events, to)).toBe(same);
  });
  it.each([
    ["the greeting turns at noon", later(11, 59), later(12, 0)],
    ["the date turns at midnight", later(23, 59), later(0, 0, 1)],
  ])("%s", (_, before, after) => {
    expect(clockView([], before)).not.toBe(clockView([], after));
  });
});

describe("focusProgress", () => {
  it.each([
    [[], { done: 0, total: 0, percent: 0 }],
    [[1, 0], { done: 1, total: 2, percent: 50 }],
    [[1, 0, 0], { done: 1, total: 3, percent: 33 }],
    [[1, 1, 0], { done: 2, total: 3, percent: 67 }],
    [[1, 1, 1], { done: 3, total: 3, percent: 100 }],
  ])("%j → %j", (flags, expected) => {
    expect(focusProgress(flags.map((completed) => ({ completed })))).toEqual(expected);
  });
});

describe("reorderWrites", () => {
  const items = [
    { id: "a", order_index: 0 },
    { id: "b", order_index: 1 },
    { id: "c", order_index: 2 },
  ];
  it.each([
    [2, 1, [{ id: "c", order_index: 1 }, { id: "b", order_index: 2 }]],
    [0, 2, [{ id: "b", order_index: 0 }, { id: "c", order_index: 1 }, { id: "a", order_index: 2 }]],
    [1, 1, []],
    [0, -1, []],
    [2, 3, []],
  ])("move %i to %i", (from, to, writes) => {
    expect(reorderWrites(items, from, to)).toEqual(writes);
  });
  it("renumbers items that shared an index", () => {
    const tied = [
      { id: "a", order_index: 0 },
      { id: "b", order_index: 0 },
    ];
    expect(reorderWrites(tied, 1, 0)).toEqual([{ id: "a", order_index: 1 }]);
  });
});
