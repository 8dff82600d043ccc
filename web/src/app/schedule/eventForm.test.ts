// The drawer's draft: defaults, the kind rule, the lead-time field and what a save sends.
import { describe, expect, it } from "vitest";
import { currentHour, newDraft, notifyMinutes, payloadOf, withKind } from "./eventForm";

const wed14 = new Date(2026, 0, 7, 14, 0);

describe("event draft", () => {
  it("a new event at Wednesday 14:00 ends at 15:00 with the default switches", () => {
    const result = payloadOf({ ...newDraft(wed14), title: "Call" });
    expect(result).toEqual({
      payload: {
        title: "Call",
        description: null,
        kind: "event",
        color: null,
        start_iso: wed14.toISOString(),
        end_iso: new Date(2026, 0, 7, 15, 0).toISOString(),
        all_day: 0,
        recurrence: "none",
        notify_before_min: 5,
        full_screen: 0,
        os_notify: 1,
        last_fired_iso: null,
      },
    });
  });

  it("New event starts on the current hour", () => {
    expect(currentHour(new Date(2026, 0, 7, 14, 37, 12, 345))).toEqual(wed14);
  });

  it("bedtime turns full-screen on; another kind leaves it on", () => {
    const bed = withKind(newDraft(wed14), "bedtime");
    expect(bed.fullScreen).toBe(true);
    expect(withKind(bed, "meeting").fullScreen).toBe(true);
    expect(withKind(newDraft(wed14), "meeting").fullScreen).toBe(false);
  });

  it.each([
    ["", 0],
    ["-3", 0],
    ["7.9", 7],
    ["abc", 0],
    [" 15 ", 15],
  ])("lead %j is %i minutes", (text, n) => expect(notifyMinutes(text)).toBe(n));

  it.each([
    ["a blank title", { title: "   " }, "Title is required"],
    ["no start", { title: "x", start: "" }, "Start is required"],
    ["an end before the start", { title: "x", end: "2026-01-07T13:00" }, "End must not be before the start"],
  ])("refuses %s", (_, over, error) => expect(payloadOf({ ...newDraft(wed14), ...over })).toEqual({ error }));

  it("keeps the title as typed, clears the end and keeps the fired stamp and id", () => {
    const r = payloadOf({ ...newDraft(wed14), id: "e1", title: " Gym ", end: "", lastFiredIso: "2026-01-07T10:00:00.000Z" });
    expect(r).toMatchObject({ payload: { id: "e1", title: " Gym ", end_iso: null, last_fired_iso: "2026-01-07T10:00:00.000Z" } });
  });
});
