// The due test, quiet hours and the fired-set key, with a fixed clock in Los Angeles time.
import { describe, expect, it } from "vitest";
import { firedKey, isDue, notificationBody, tickCollection, type DueFields } from "./due";
import { isQuietNow, parseNotifPrefs } from "./notifPrefs";

const local = (y: number, m: number, d: number, h = 0, mi = 0, s = 0) => new Date(y, m - 1, d, h, mi, s);
const iso = (...a: Parameters<typeof local>) => local(...a).toISOString();
const ev = (over: Partial<DueFields>): DueFields => ({
  start_iso: iso(2026, 1, 7, 14, 0),
  recurrence: "none",
  notify_before_min: 10,
  last_fired_iso: null,
  ...over,
});

describe("one-off events", () => {
  // 14:00 with ten minutes of lead: the window is 13:50:00 to 13:55:00, both ends included.
  it.each([
    ["13:49:59", local(2026, 1, 7, 13, 49, 59), false],
    ["13:50:00, exactly at the tick", local(2026, 1, 7, 13, 50), true],
    ["13:52:30", local(2026, 1, 7, 13, 52, 30), true],
    ["13:55:00", local(2026, 1, 7, 13, 55), true],
    ["13:55:01", local(2026, 1, 7, 13, 55, 1), false],
    ["13:56, opened too late", local(2026, 1, 7, 13, 56), false],
  ])("at %s due is %s", (_, now, due) => expect(isDue(ev({}), now)).toBe(due));

  it("never fires again once stamped", () => {
    expect(isDue(ev({ last_fired_iso: iso(2026, 1, 7, 13, 50) }), local(2026, 1, 7, 13, 51))).toBe(false);
  });

  it("a null lead counts as zero", () => {
    expect(isDue(ev({ notify_before_min: null as unknown as number }), local(2026, 1, 7, 14, 0))).toBe(true);
  });

  it("an unreadable start is never due", () => {
    expect(isDue(ev({ start_iso: "soon" }), local(2026, 1, 7, 14))).toBe(false);
  });
});

describe("recurring events", () => {
  // Stored Wednesday 7 January 2026 at 09:00, no lead.
  const rec = (recurrence: string, last: string | null = null) =>
    ev({ recurrence, start_iso: iso(2026, 1, 7, 9, 0), notify_before_min: 0, last_fired_iso: last });
  it.each([
    ["daily on a Saturday", "daily", local(2026, 1, 10, 9, 0), true],
    ["daily before its first stored date", "daily", local(2026, 1, 2, 9, 2), true],
    ["weekdays on Friday", "weekdays", local(2026, 1, 9, 9, 1), true],
    ["weekdays on Saturday", "weekdays", local(2026, 1, 10, 9, 0), false],
    ["weekdays on Sunday", "weekdays", local(2026, 1, 11, 9, 0), false],
    ["weekly on the stored weekday", "weekly", local(2026, 1, 14, 9, 0), true],
    ["weekly on another weekday", "weekly", local(2026, 1, 15, 9, 0), false],
    ["an unknown recurrence", "monthly", local(2026, 1, 7, 9, 0), false],
    ["daily, six minutes late", "daily", local(2026, 1, 8, 9, 6), false],
    ["daily, a minute early", "daily", local(2026, 1, 8, 8, 59), false],
  ])("%s", (_, recurrence, now, due) => expect(isDue(rec(recurrence), now)).toBe(due));

  it("fired yesterday fires again today; fired earlier today does not", () => {
    const now = local(2026, 1, 8, 9, 1);
    expect(isDue(rec("daily", iso(2026, 1, 7, 9, 0)), now)).toBe(true);
    expect(isDue(rec("daily", iso(2026, 1, 8, 9, 0)), now)).toBe(false);
  });

  it("keeps its wall-clock time across a DST change", () => {
    // Stored in winter (PST); fires at 09:00 local in summer (PDT).
    expect(isDue(rec("daily"), local(2026, 7, 1, 9, 0))).toBe(true);
    expect(isDue(rec("daily"), local(2026, 7, 1, 8, 0))).toBe(false);
  });

  it("an occurrence in the hour skipped by spring-forward fires when the clock jumps", () => {
    // 02:30 does not exist on 8 March 2026 in Los Angeles: the occurrence lands at 03:30 PDT.
    const night = ev({ recurrence: "daily", start_iso: iso(2026, 3, 1, 2, 30), notify_before_min: 0 });
    expect(isDue(night, local(2026, 3, 8, 3, 30))).toBe(true);
  });

  it("the lead time carries across midnight to the previous wall time", () => {
    // 00:05 with ten minutes of lead fires at 23:55 every day.
    const early = ev({ recurrence: "daily", start_iso: iso(2026, 1, 7, 0, 5), notify_before_min: 10 });
    expect(isDue(early, local(2026, 1, 9, 23, 56))).toBe(true);
  });
});

describe("quiet hours", () => {
  const prefs = (quietFrom: string, quietTo: string, quietHoursEnabled = true) => ({ quietFrom, quietTo, quietHoursEnabled });
  it.each([
    ["23:00", "07:00", local(2026, 1, 7, 6, 59), true],
    ["23:00", "07:00", local(2026, 1, 7, 7, 0), false],
    ["23:00", "07:00", local(2026, 1, 7, 23, 0), true],
    ["23:00", "07:00", local(2026, 1, 7, 22, 59), false],
    ["23:00", "07:00", local(2026, 1, 7, 0, 0), true],
    ["13:00", "14:00", local(2026, 1, 7, 13, 0), true],
    ["13:00", "14:00", local(2026, 1, 7, 14, 0), false],
    ["08:00", "08:00", local(2026, 1, 7, 8, 0), false],
    ["xx:00", "07:00", local(2026, 1, 7, 3, 0), false],
    ["23", "07:00", local(2026, 1, 7, 3, 0), false],
    ["01:00", "03:00", local(2026, 3, 8, 3, 30), false],
    ["01:00", "04:00", local(2026, 3, 8, 3, 30), true],
  ])("%s to %s at %s: %s", (from, to, now, quiet) => expect(isQuietNow(prefs(from, to), now)).toBe(quiet));

  it("off means never quiet", () => {
    expect(isQuietNow(prefs("00:00", "23:59", false), local(2026, 1, 7, 12))).toBe(false);
  });
});

describe("preferences record", () => {
  it.each([
    ["absent", null, {}],
    ["unreadable", "{oops", {}],
    ["a list", "[1]", {}],
    ["partial", '{"quietHoursEnabled":true,"kinds":{"meeting":false,"gym":true}}', { quietHoursEnabled: true }],
  ])("%s", (_, stored, over) => {
    const p = parseNotifPrefs(stored);
    expect(p).toMatchObject({ osEnabled: true, fullscreenEnabled: true, quietFrom: "23:00", quietTo: "07:00", snoozeMinutes: 5, ...over });
    expect(p.kinds.bedtime).toBe(true);
  });

  it("stored kinds overlay the default kinds", () => {
    expect(parseNotifPrefs('{"kinds":{"meeting":false}}').kinds).toEqual({
      bedtime: true,
      reminder: true,
      meeting: false,
      "deep-work": true,
      event: true,
    });
  });
});

describe("texts and collection", () => {
  it("the day key uses the short English date", () => {
    expect(firedKey("abc", local(2026, 1, 5, 23, 59))).toBe("abc:Mon Jan 05 2026");
  });

  it.each([
    [null, "deep-work", "Deep work block starting."],
    [null, "bedtime", "Time to wind down."],
    [null, "meeting", "Meeting starting."],
    [null, "reminder", "Reminder"],
    [null, "gym", "Scheduled event"],
    ["", "bedtime", ""],
    ["Bring notes", "meeting", "Bring notes"],
  ])("description %j of kind %s reads %j", (description, kind, body) => expect(notificationBody({ description, kind })).toBe(body));

  it("today's events come first in start order, then recurring ones not yet present", () => {
    const today = [
      { id: "a", recurrence: "none" },
      { id: "r1", recurrence: "daily" },
    ];
    const all = [
      { id: "old", recurrence: "none" },
      { id: "r2", recurrence: "weekly" },
      { id: "a", recurrence: "none" },
      { id: "r1", recurrence: "daily" },
    ];
    expect(tickCollection(today, all).map((e) => e.id)).toEqual(["a", "r1", "r2"]);
  });
});
