// Cases for the features board rules: columns, tones, drops and the new-feature payload.
import { describe, expect, it } from "vitest";
import {
  CARD_GAP,
  cardSlotHeight,
  columnsOf,
  dropStatus,
  emptyFeatureForm,
  featuresSubtitle,
  moveCard,
  newFeaturePayload,
  priorityTone,
} from "./features";

it("columnsOf keeps host order within each column and drops unknown statuses", () => {
  const cols = columnsOf([
    { id: "a", status: "idea" },
    { id: "b", status: "shipped" },
    { id: "c", status: "idea" },
    { id: "d", status: "archived" },
  ]);
  expect(Object.keys(cols)).toEqual(["idea", "spec", "building", "shipped", "killed"]);
  expect(cols.idea.map((f) => f.id)).toEqual(["a", "c"]);
  expect(cols.shipped.map((f) => f.id)).toEqual(["b"]);
  expect(Object.values(cols).flat()).toHaveLength(3);
});

it("featuresSubtitle counts all, then shipped", () => {
  expect(featuresSubtitle([{ status: "shipped" }, { status: "idea" }])).toBe("2 total · 1 shipped");
});

it.each([
  [1, "danger"],
  [2, "danger"],
  [3, "warning"],
  [4, "muted"],
  [5, "muted"],
])("priority %i → %s", (p, tone) => {
  expect(priorityTone(p)).toBe(tone);
});

describe("dropStatus", () => {
  it.each([
    ["idea", "killed", "killed"],
    ["idea", "idea", null],
    ["idea", null, null],
    ["idea", undefined, null],
    ["spec", "nowhere", null],
  ])("%s dropped on %s → %s", (from, over, result) => {
    expect(dropStatus(from, over)).toBe(result);
  });
});

it("moveCard changes only the moved card", () => {
  const before = [
    { id: "a", status: "idea" },
    { id: "b", status: "idea" },
  ];
  expect(moveCard(before, "b", "building")).toEqual([
    { id: "a", status: "idea" },
    { id: "b", status: "building" },
  ]);
});

describe("newFeaturePayload", () => {
  it("refuses a blank name", () => {
    expect(newFeaturePayload({ ...emptyFeatureForm(), name: "  " })).toBeNull();
  });
  it("sends the form without an order index", () => {
    expect(newFeaturePayload({ ...emptyFeatureForm(), name: "CSV import" })).toEqual({
      name: "CSV import",
      description: "",
      status: "idea",
      priority: 3,
      effort_estimate: "M",
      notes: "",
    });
  });
});

describe("cardSlotHeight", () => {
  it.each([
    // Padding and border (22), the name line (20) and the badge row (28), then the gap.
    ["no description", null, 70],
    ["blank description", "  \n ", 70],
    ["a description, however long", "Bring listings in ".repeat(40), 104],
  ])("%s", (_, description, box) => expect(cardSlotHeight({ description })).toBe(box + CARD_GAP));
});
