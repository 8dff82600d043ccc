// The snapshot form's checks and payload, and the goals dialog's entries.
import { describe, expect, it } from "vitest";
import { checkSnapshot, emptyForm, goalEntry, goalsFrom, type SnapshotForm } from "./snapshotForm";

const form = (over: Partial<SnapshotForm> = {}): SnapshotForm => ({ ...emptyForm("2025-03-05"), ...over });

describe("checkSnapshot", () => {
  it("stores 0 for every number never entered", () => {
    expect(checkSnapshot(form())).toEqual({
      ok: true,
      payload: { date: "2025-03-05", mrr: 0, paying_customers: 0, trial_customers: 0, waitlist_count: 0 },
    });
  });

  it("takes cents in revenue and whole counts", () => {
    expect(checkSnapshot(form({ mrr: "1234.56", paying_customers: "12", trial_customers: " 3 ", waitlist_count: "0" }))).toEqual({
      ok: true,
      payload: { date: "2025-03-05", mrr: 1234.56, paying_customers: 12, trial_customers: 3, waitlist_count: 0 },
    });
  });

  it.each([
    { over: { date: "" }, error: "Date required", field: "date" },
    { over: { date: "  " }, error: "Date required", field: "date" },
    { over: { date: "2025-02-30" }, error: "Date must be a real day (YYYY-MM-DD)", field: "date" },
    { over: { mrr: "-5" }, error: "Revenue ($) can't be negative", field: "mrr" },
    { over: { mrr: "NaN" }, error: "Revenue ($) must be a number", field: "mrr" },
    { over: { paying_customers: "2.5" }, error: "Paying must be a whole number", field: "paying_customers" },
    { over: { trial_customers: "-1" }, error: "Trial can't be negative", field: "trial_customers" },
    { over: { waitlist_count: "1e400" }, error: "Waitlist must be a number", field: "waitlist_count" },
    // The date is checked first, then the fields in their order on screen.
    { over: { date: "", mrr: "-1" }, error: "Date required", field: "date" },
    { over: { paying_customers: "x", waitlist_count: "-1" }, error: "Paying must be a number", field: "paying_customers" },
  ])("$error", ({ over, error, field }) => {
    expect(checkSnapshot(form(over))).toEqual({ ok: false, error, field });
  });
});

describe("goal entries", () => {
  it.each([
    ["", 0],
    ["  ", 0],
    ["abc", 0],
    ["0", 0],
    ["-100", 0],
    ["1000", 1000],
    ["99.5", 99.5],
    [" 12 ", 12],
  ])("%j → %d", (text, n) => expect(goalEntry(text)).toBe(n));

  it("builds both goals at once", () => expect(goalsFrom("1000", "")).toEqual({ mrr: 1000, paying: 0 }));
});
