// Day-column layout: lanes of overlapping events, the lane cap with its "+N more" chip, all-day events.
import { describe, expect, it } from "vitest";
import { layoutDay, MORE_CHIP_PX } from "./dayLayout";

const at = (h: number, mi = 0) => new Date(2026, 0, 7, h, mi).toISOString();
/** An event from h:mi lasting `min` minutes. */
const ev = (id: string, h: number, mi: number, min: number, all_day = 0) => {
  const start = new Date(2026, 0, 7, h, mi);
  return { id, start_iso: start.toISOString(), end_iso: new Date(start.getTime() + min * 60_000).toISOString(), all_day };
};
type Ev = ReturnType<typeof ev>;
const lanes = (events: Ev[], cap?: number) => layoutDay(events, cap).blocks.map((b) => [b.event.id, b.lane, b.lanes, b.beside]);

describe("lanes", () => {
  it.each<[string, Ev[], (string | number)[][]]>([
    ["no overlap: every block full width", [ev("a", 9, 0, 60), ev("b", 10, 0, 60), ev("c", 13, 0, 30)], [["a", 0, 1], ["b", 0, 1], ["c", 0, 1]]],
    [
      "a chain shares the width only while it overlaps, and a freed lane is reused",
      [ev("a", 9, 0, 60), ev("b", 9, 30, 90), ev("c", 10, 15, 30), ev("d", 12, 0, 60)],
      [["a", 0, 2], ["b", 1, 2], ["c", 0, 2], ["d", 0, 1]],
    ],
    ["same start: the longer one takes the first lane", [ev("short", 9, 0, 30), ev("long", 9, 0, 120)], [["long", 0, 2], ["short", 1, 2]]],
    ["an event ending as the next starts does not overlap it", [ev("a", 9, 0, 60), ev("b", 10, 0, 60)], [["a", 0, 1], ["b", 0, 1]]],
    ["exactly the cap: all shown, no chip", [ev("a", 9, 0, 60), ev("b", 9, 0, 60), ev("c", 9, 0, 60)], [["a", 0, 3], ["b", 1, 3], ["c", 2, 3]]],
  ])("%s", (_, events, rows) => {
    const expected = rows.map((r) => [...r, false]);
    expect(lanes(events)).toEqual(expected);
    expect(layoutDay(events).more).toEqual([]);
  });

  it("a 10-minute event still overlaps what starts within its drawn 24 minutes", () => {
    expect(lanes([ev("a", 9, 0, 10), ev("b", 9, 15, 30)])).toEqual([["a", 0, 2, false], ["b", 1, 2, false]]);
  });

  it("an event without an end is laid out as 45 minutes", () => {
    const open = { id: "open", start_iso: at(9), end_iso: null, all_day: 0 };
    expect(lanes([open, ev("b", 9, 40, 30), ev("c", 9, 50, 30)] as Ev[])).toEqual([["open", 0, 2, false], ["b", 1, 2, false], ["c", 0, 2, false]]);
  });
});

describe("past the lane cap", () => {
  it("keeps the first lanes beside one chip at the first hidden start, which holds the rest of the cluster", () => {
    const events = [ev("a", 9, 0, 120), ev("b", 9, 0, 60), ev("c", 9, 30, 60), ev("d", 9, 45, 30), ev("e", 14, 0, 60)];
    const { blocks, more } = layoutDay(events, 3);
    expect(lanes(events, 3)).toEqual([["a", 0, 2, true], ["b", 1, 2, true], ["e", 0, 1, false]]);
    expect(blocks).toHaveLength(3);
    expect(more).toHaveLength(1);
    expect(more[0]).toMatchObject({ top: 9.5 * 48, height: MORE_CHIP_PX });
    expect(more[0].hidden.map((e) => e.id)).toEqual(["c", "d"]);
  });

  it("each overflowing cluster gets its own chip; a quiet cluster between them is untouched", () => {
    const packed = (h: number, tag: string) => Array.from({ length: 5 }, (_, i) => ev(`${tag}${i}`, h, i, 30));
    const { blocks, more } = layoutDay([...packed(8, "m"), ev("lunch", 12, 0, 60), ...packed(16, "p")], 3);
    expect(more.map((m) => [Math.round(m.top * 10) / 10, m.hidden.map((e) => e.id)])).toEqual([
      [8 * 48 + 1.6, ["m2", "m3", "m4"]],
      [16 * 48 + 1.6, ["p2", "p3", "p4"]],
    ]);
    expect(blocks.find((b) => b.event.id === "lunch")).toMatchObject({ lane: 0, lanes: 1 });
  });

  it("hundreds of overlapping events mount a handful of blocks and count the rest", () => {
    const crowd = Array.from({ length: 700 }, (_, i) => ev(`e${i}`, 7 + (i % 13), (i * 7) % 60, 45));
    const { blocks, more } = layoutDay(crowd);
    expect(blocks.length + more.length).toBeLessThan(60);
    expect(blocks.length + more.reduce((n, m) => n + m.hidden.length, 0)).toBe(700);
  });

  it("a wider cap keeps more lanes", () => {
    const six = ["a", "b", "c", "d", "e", "f", "g"].map((id) => ev(id, 9, 0, 60));
    expect(layoutDay(six, 6).blocks.map((b) => b.lanes)).toEqual([5, 5, 5, 5, 5]);
    expect(layoutDay(six, 6).more[0].hidden.map((e) => e.id)).toEqual(["f", "g"]);
  });

  it("a chip never runs past a short cluster's end", () => {
    // Four 10-minute events at 09:00 are drawn 17.2 px tall: the chip is no taller.
    const { more } = layoutDay(["a", "b", "c", "d"].map((id) => ev(id, 9, 0, 10)), 3);
    expect(more[0].top).toBe(9 * 48);
    expect(more[0].height).toBeCloseTo(17.2, 5);
  });
});

describe("all-day events", () => {
  it("stay off the time grid, so they squeeze no timed event", () => {
    const { blocks, allDay } = layoutDay([ev("holiday", 0, 0, 24 * 60, 1), ev("a", 9, 0, 60)]);
    expect(blocks.map((b) => [b.event.id, b.lanes])).toEqual([["a", 1]]);
    expect(allDay).toEqual({ shown: [expect.objectContaining({ id: "holiday" })], hidden: [] });
  });

  it.each([
    [2, ["d0", "d1"], []],
    [3, ["d0"], ["d1", "d2"]],
  ])("%i of them with a cap of 2", (n, shown, hidden) => {
    const { allDay } = layoutDay(Array.from({ length: n }, (_, i) => ev(`d${i}`, 0, 0, 1440, 1)), 3, 2);
    expect([allDay.shown.map((e) => e.id), allDay.hidden.map((e) => e.id)]).toEqual([shown, hidden]);
  });
});
