// Slots of a recycling windowed list: rows keep their element while shown, rows coming in take the
// elements rows going out left, the focused row's element is never handed on, and the rendered range
// keeps its size while scrolling.
import type { Range } from "@tanstack/react-virtual";
import { describe, expect, it } from "vitest";
import { RowSlots, recycledRange } from "./VirtualListSlots";

function pass(slots: RowSlots, keys: string[], ...held: (string | null)[]) {
  slots.assign(keys, held);
  return Object.fromEntries(keys.map((k) => [k, slots.slot(k)]));
}

describe("RowSlots", () => {
  it("keeps a shown row's slot and gives an incoming row the slot an outgoing one left", () => {
    const slots = new RowSlots();
    expect(pass(slots, ["a", "b", "c"])).toEqual({ a: 0, b: 1, c: 2 });
    // Scrolled down a row, then up two: the slot goes round without any new one.
    expect(pass(slots, ["b", "c", "d"])).toEqual({ b: 1, c: 2, d: 0 });
    expect(pass(slots, ["z", "b", "c"])).toEqual({ z: 0, b: 1, c: 2 });
  });

  it("reuses every slot after a jump far away and numbers new ones only when the window grows", () => {
    const slots = new RowSlots();
    pass(slots, ["a", "b", "c"]);
    expect(Object.values(pass(slots, ["x", "y", "z"])).sort()).toEqual([0, 1, 2]);
    expect(pass(slots, ["y", "z", "p", "q"])).toMatchObject({ p: 0, q: 3 });
    // A shrinking window leaves a hole that the next row coming in fills.
    expect(pass(slots, ["z", "p", "q"])).toEqual({ z: 2, p: 0, q: 3 });
    expect(pass(slots, ["z", "p", "q", "r"])).toMatchObject({ r: 1 });
  });

  it("never hands a held row's slot to another row, even once that row is gone", () => {
    const slots = new RowSlots();
    pass(slots, ["a", "b", "c"]);
    // "a" holds the focus and is dropped from the list (deleted): its element must go, not become "d".
    expect(pass(slots, ["b", "c", "d"], "a", null)).toEqual({ b: 1, c: 2, d: 3 });
    // Its element is gone by the next render, so the slot is free again.
    expect(pass(slots, ["b", "c", "d", "e"], "a")).toMatchObject({ e: 0 });
    // A held row still shown keeps its slot as any other.
    expect(pass(slots, ["e", "b"], "e")).toEqual({ e: 0, b: 1 });
    // Two held rows (focused, dragged) both gone: neither slot is handed on.
    expect(pass(slots, ["x", "y"], "e", "b")).toEqual({ x: 2, y: 3 });
  });

  it("orders rows by slot, rows without one last in the order given", () => {
    const slots = new RowSlots();
    pass(slots, ["a", "b", "c"]);
    pass(slots, ["b", "c", "d"]);
    const rows = ["b", "x", "c", "d", "y"].map((key) => ({ key }));
    expect(slots.inSlotOrder(rows, (r) => r.key).map((r) => r.key)).toEqual(["d", "b", "c", "x", "y"]);
    expect(() => slots.slot("x")).toThrow(/no slot/);
    // The same rows again after the slots moved on are put in the new order, not the one kept.
    const same = ["b", "c"].map((key) => ({ key }));
    expect(slots.inSlotOrder(same, (r) => r.key).map((r) => r.key)).toEqual(["b", "c"]);
    pass(slots, ["y"]);
    pass(slots, ["c"]);
    pass(slots, ["c", "b"]);
    expect(slots.inSlotOrder(same, (r) => r.key).map((r) => r.key)).toEqual(["c", "b"]);
  });
});

describe("recycledRange", () => {
  const range = (startIndex: number, endIndex: number, count = 100, overscan = 1): Range => ({
    startIndex,
    endIndex,
    overscan,
    count,
  });
  it.each<[string, Range, number, number[], number[]]>([
    ["the virtualizer's range when it fills the pool", range(10, 12), 5, [-1], [9, 10, 11, 12, 13]],
    ["grown below to the pool", range(10, 11), 5, [], [9, 10, 11, 12, 13]],
    ["grown above at the end of the list", range(97, 99), 6, [-1, -1], [94, 95, 96, 97, 98, 99]],
    ["no more rows than the list has", range(0, 2, 3), 8, [], [0, 1, 2]],
    ["a pinned row above the window", range(50, 51), 4, [3], [3, 49, 50, 51, 52]],
    ["a pinned row below the window", range(50, 51), 4, [90], [49, 50, 51, 52, 90]],
    ["a pinned row inside the window once", range(50, 51), 4, [51], [49, 50, 51, 52]],
    ["pinned rows on both sides, in order, each once", range(50, 51), 4, [90, 3, 1, 3], [1, 3, 49, 50, 51, 52, 90]],
    ["a pinned row past the list's end is ignored", range(0, 1, 3), 2, [7], [0, 1, 2]],
  ])("%s", (_, r, pool, pinned, want) => {
    expect(recycledRange(r, pool, pinned)).toEqual(want);
  });
});
