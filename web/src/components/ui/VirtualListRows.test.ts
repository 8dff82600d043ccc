// Kept rows of a windowed list: the same inputs hand back the same element, any change draws anew,
// and a row that left the window is forgotten.
import { createElement } from "react";
import { describe, expect, it } from "vitest";
import { KeptRows, type DrawRow } from "./VirtualListRows";

type Row = { id: string };
const a: Row = { id: "a" };
const render = () => null;
const draw: DrawRow<Row> = (key) => createElement("div", { key });
const base = { item: a, index: 0, y: 0, measured: false, render: render as unknown, rowClass: "row" };
type Inputs = typeof base;

function pass(kept: KeptRows<Row>, rows: [string, Inputs][]) {
  kept.begin();
  const out = rows.map(([key, i]) => kept.element(key, i.item, i.index, i.y, i.measured, i.render, i.rowClass, draw));
  kept.end();
  return out;
}

describe("KeptRows", () => {
  it("hands back the same element while nothing about the row changed", () => {
    const kept = new KeptRows<Row>();
    const [first] = pass(kept, [["a", base]]);
    expect(pass(kept, [["a", { ...base }]])[0]).toBe(first);
  });

  it.each<[string, Partial<Inputs>]>([
    ["another item object", { item: { id: "a" } }],
    ["another index", { index: 1 }],
    ["another offset", { y: 44 }],
    ["now measured", { measured: true }],
    ["a new renderer", { render: () => null }],
    ["another row class", { rowClass: "row layered" }],
  ])("draws anew for %s", (_, change) => {
    const kept = new KeptRows<Row>();
    const [first] = pass(kept, [["a", base]]);
    expect(pass(kept, [["a", { ...base, ...change }]])[0]).not.toBe(first);
  });

  it("forgets a row that left the window, so coming back draws it again", () => {
    const kept = new KeptRows<Row>();
    const [first] = pass(kept, [["a", base]]);
    pass(kept, [["b", { ...base, item: { id: "b" } }]]);
    expect(pass(kept, [["a", base]])[0]).not.toBe(first);
  });
});
