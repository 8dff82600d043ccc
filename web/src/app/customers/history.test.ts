// Customer history: what a save records, the caps of log and history, lenient reading and the
// timeline texts.
import { describe, expect, it } from "vitest";
import {
  addEntry,
  addPoint,
  ageText,
  entryText,
  entryTone,
  historySteps,
  readActivity,
  readMrrHistory,
  type ActivityEntry,
  type MrrPoint,
} from "./history";

const base = { name: "Ada", stage: "trial", plan: "solo", health: "green", last_contact: null, mrr: 49, notes: "" };

describe("historySteps", () => {
  it("a new customer: created with the name, and a point when the MRR is a number", () => {
    expect(historySteps(null, base)).toEqual([{ entry: { kind: "created", text: "Ada" } }, { point: 49 }]);
    expect(historySteps(null, { ...base, mrr: undefined })).toEqual([{ entry: { kind: "created", text: "Ada" } }]);
  });

  it("changed fields in order stage, plan, health, contact, mrr (+point), note", () => {
    const next = { ...base, stage: "paying", plan: "team", health: "red", last_contact: "2025-03-05", mrr: 99, notes: "x".repeat(200) };
    expect(historySteps(base, next)).toEqual([
      { entry: { kind: "stage", from: "trial", to: "paying" } },
      { entry: { kind: "plan", from: "solo", to: "team" } },
      { entry: { kind: "health", from: "green", to: "red" } },
      { entry: { kind: "contact", from: null, to: "2025-03-05" } },
      { entry: { kind: "mrr", from: 49, to: 99 } },
      { point: 99 },
      { entry: { kind: "note", text: "x".repeat(160) } },
    ]);
  });

  it.each([
    ["nothing changed", {}, []],
    ["a plan removed (null) is not recorded", { plan: null }, []],
    ["an old MRR that is no number gives from null", { mrr: 5 }, [{ entry: { kind: "mrr", from: null, to: 5 } }, { point: 5 }]],
  ])("%s", (_n, change, steps) => {
    const old = _n.startsWith("an old") ? { ...base, mrr: undefined } : base;
    expect(historySteps(old, { ...base, ...change })).toEqual(steps);
  });
});

describe("log and history caps", () => {
  const entry = (n: number): ActivityEntry => ({ at: `t${n}`, kind: "note", text: String(n) });
  it("the 201st entry pushes the oldest out", () => {
    const log = Array.from({ length: 200 }, (_, i) => entry(200 - i)); // newest first: 200..1
    const next = addEntry(log, entry(201));
    expect(next).toHaveLength(200);
    expect(next[0].text).toBe("201");
    expect(next[199].text).toBe("2");
  });

  it("the 61st point drops the first", () => {
    const hist: MrrPoint[] = Array.from({ length: 60 }, (_, i) => ({ at: `t${i}`, mrr: i + 1 }));
    const next = addPoint(hist, { at: "new", mrr: 500 })!;
    expect(next).toHaveLength(60);
    expect(next[0].mrr).toBe(2);
    expect(next[59].mrr).toBe(500);
  });

  it.each([
    ["49 to 49.0004 adds no point", [{ at: "a", mrr: 49 }], 49.0004, false],
    ["49 to 59 adds one", [{ at: "a", mrr: 49 }], 59, true],
    ["an empty history counts its last as 0", [], 0, false],
    ["an empty history takes a first non-zero", [], 10, true],
  ])("%s", (_n, hist, mrr, added) => {
    expect(addPoint(hist, { at: "b", mrr }) !== null).toBe(added);
  });
});

describe("lenient reading", () => {
  it.each([null, "", "not json", '{"a":1}', "3"])("%j reads as empty", (text) => {
    expect(readActivity(text)).toEqual([]);
    expect(readMrrHistory(text)).toEqual([]);
  });

  it("drops broken items", () => {
    expect(readActivity('[1,{"at":"x","kind":"stage","to":"paying"},null]')).toEqual([{ at: "x", kind: "stage", to: "paying" }]);
    expect(readMrrHistory('[{"at":"a","mrr":"5"},{"at":"b","mrr":7}]')).toEqual([{ at: "b", mrr: 7 }]);
  });
});

describe("timeline texts", () => {
  it.each([
    [{ kind: "created", text: "Ada" }, "Added to customers — Ada", "accent"],
    [{ kind: "created" }, "Added to customers", "accent"],
    [{ kind: "stage", from: "trial", to: "paying" }, "Stage moved trial → paying", "accent"],
    [{ kind: "plan", to: "team" }, "Plan changed — → team", "warning"],
    [{ kind: "health", from: "green", to: "red" }, "Health red", "warning"],
    [{ kind: "contact", text: "Logged manual contact" }, "Logged manual contact", "accent"],
    [{ kind: "contact", from: null, to: "2025-01-01" }, "Contact logged", "accent"],
    [{ kind: "mrr", from: null, to: 1234.5 }, "MRR $0 → $1,235", "success"],
    [{ kind: "note", text: "hi" }, "Note updated", "muted"],
    [{ kind: "mystery" }, "Updated", "muted"],
  ])("%j", (e, text, tone) => {
    expect(entryText({ at: "", ...e })).toBe(text);
    expect(entryTone(e.kind)).toBe(tone);
  });

  const now = new Date("2025-03-05T12:00:00Z");
  it.each([
    ["2025-03-05T11:59:30Z", "just now"],
    ["2025-03-05T11:55:00Z", "5m ago"],
    ["2025-03-05T09:00:00Z", "3h ago"],
    ["2025-03-03T12:00:00Z", "2d ago"],
    ["2025-01-01T12:00:00Z", "1/1/2025"],
  ])("age of %s", (at, text) => expect(ageText(at, now)).toBe(text));
});
