// Week and day windows, DST days, grid geometry and the local date-and-time field conversions.
import { describe, expect, it } from "vitest";
import {
  blockGeometry,
  eventsOnDay,
  fromLocalInput,
  hourLabel,
  rangeSubtitle,
  shownCount,
  toLocalInput,
  twoDayWindow,
  upcoming,
  visibleWindow,
  weekStart,
} from "./calendar";

const local = (y: number, m: number, d: number, h = 0, mi = 0) => new Date(y, m - 1, d, h, mi);

describe("weekStart", () => {
  it.each([
    ["a Monday stays", local(2026, 1, 5, 15), local(2026, 1, 5)],
    ["a Sunday goes back six days", local(2026, 1, 11, 23, 59), local(2026, 1, 5)],
    ["a Wednesday across a month end", local(2026, 4, 1, 8), local(2026, 3, 30)],
    ["the spring-forward Sunday", local(2026, 3, 8, 12), local(2026, 3, 2)],
    ["the fall-back Sunday", local(2026, 11, 1, 12), local(2026, 10, 26)],
  ])("%s", (_, d, start) => expect(weekStart(d)).toEqual(start));
});

describe("visible window", () => {
  it("a week that holds a DST change runs from Monday midnight to the next Monday midnight, local", () => {
    // Los Angeles: PST (UTC-8) before 8 March 2026, PDT (UTC-7) after.
    expect(visibleWindow("week", local(2026, 3, 5), local(2026, 3, 5))).toEqual({
      fromIso: "2026-03-02T08:00:00.000Z",
      toIso: "2026-03-09T07:00:00.000Z",
    });
  });

  it.each([
    ["spring-forward day is 23 hours", local(2026, 3, 8, 15), "2026-03-08T08:00:00.000Z", "2026-03-09T07:00:00.000Z"],
    ["fall-back day is 25 hours", local(2026, 11, 1, 15), "2026-11-01T07:00:00.000Z", "2026-11-02T08:00:00.000Z"],
    ["an ordinary day", local(2026, 1, 7, 0, 0), "2026-01-07T08:00:00.000Z", "2026-01-08T08:00:00.000Z"],
  ])("day view: %s", (_, day, fromIso, toIso) => {
    expect(visibleWindow("day", local(2026, 1, 1), day)).toEqual({ fromIso, toIso });
  });

  it("the two-day window ends at the second midnight", () => {
    expect(twoDayWindow(local(2026, 1, 7, 23, 59))).toEqual({
      fromIso: "2026-01-07T08:00:00.000Z",
      toIso: "2026-01-09T08:00:00.000Z",
    });
  });
});

describe("block geometry", () => {
  const at = (h: number, mi: number) => local(2026, 1, 7, h, mi).toISOString();
  it.each([
    ["09:30 with no end: 24 px below 09:00, 45 minutes tall", at(9, 30), null, 456, 34],
    ["a 10-minute event gets the 24-minute minimum", at(10, 0), at(10, 10), 480, 17.2],
    ["one hour", at(14, 0), at(15, 0), 672, 46],
    ["an unreadable end counts as no end", at(0, 0), "soon", 0, 34],
  ])("%s", (_, start_iso, end_iso, top, height) => {
    const g = blockGeometry({ start_iso, end_iso });
    expect(g.top).toBe(top);
    expect(g.height).toBeCloseTo(height, 5);
  });
});

describe("columns and upcoming", () => {
  const ev = (id: string, d: Date) => ({ id, start_iso: d.toISOString() });
  it("an event is shown only on the local day of its stored start", () => {
    const events = [ev("late", local(2026, 1, 7, 23, 30)), ev("next", local(2026, 1, 8, 0, 10)), ev("bad", local(2026, 1, 7))];
    events[2].start_iso = "not a date";
    expect(eventsOnDay(events, local(2026, 1, 7)).map((e) => e.id)).toEqual(["late"]);
  });

  it("upcoming keeps events from now on, by start, at most six", () => {
    const now = local(2026, 1, 7, 12);
    const events = Array.from({ length: 9 }, (_, i) => ev(`e${i}`, local(2026, 1, 7, 20 - i)));
    expect(upcoming(events, now).map((e) => e.id)).toEqual(["e8", "e7", "e6", "e5", "e4", "e3"]);
    expect(upcoming([ev("now", now)], now)).toHaveLength(1);
  });
});

describe("texts", () => {
  it.each([
    [0, ""],
    [8, "08:00"],
    [23, "23:00"],
  ])("hour %i is labelled %j", (h, label) => expect(hourLabel(h)).toBe(label));

  it.each([
    [0, "0 events shown"],
    [1, "1 event shown"],
    [2, "2 events shown"],
  ])("%i loaded", (n, text) => expect(shownCount(n)).toBe(text));

  it("the week subtitle joins Monday and Sunday", () => {
    expect(rangeSubtitle("week", local(2026, 1, 7), local(2026, 1, 7))).toBe("Monday, January 5 — Sunday, January 11");
    expect(rangeSubtitle("day", local(2026, 1, 7), local(2026, 1, 9))).toBe("Friday, January 9");
  });
});

describe("local date-and-time fields", () => {
  it("round-trips to the minute", () => {
    const iso = local(2026, 3, 8, 14, 5).toISOString();
    expect(toLocalInput(iso)).toBe("2026-03-08T14:05");
    expect(fromLocalInput("2026-03-08T14:05")).toBe(iso);
  });

  it.each(["", "2026-03-08", "tomorrow", "2026-03-08T25:99x"])("%j is no time", (v) => expect(fromLocalInput(v)).toBeNull());
  it("a missing or unreadable stored time shows an empty field", () => {
    expect(toLocalInput(null)).toBe("");
    expect(toLocalInput("garbage")).toBe("");
  });
});
