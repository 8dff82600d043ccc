// Build-log rules: day arithmetic, the streak, the heatmap cells and the history.
import { describe, expect, it } from "vitest";
import { daysBefore, earlierEntries, heatmap, preview, streak } from "./logic";

const log = (date: string, raw_content: string | null = "shipped") => ({ date, raw_content });

describe("daysBefore", () => {
  it.each([
    ["2025-03-01", 1, "2025-02-28"],
    ["2024-03-01", 1, "2024-02-29"],
    ["2025-01-01", 1, "2024-12-31"],
    ["2025-03-10", 0, "2025-03-10"],
    // The spring-forward day in the US has 23 hours; calendar days are still one apart.
    ["2025-03-10", 2, "2025-03-08"],
    ["2025-03-05", 83, "2024-12-12"],
  ])("%s minus %i is %s", (d, n, expected) => expect(daysBefore(d, n)).toBe(expected));
});

describe("streak", () => {
  const today = "2025-03-05";
  it.each([
    ["three days in a row", [log("2025-03-05"), log("2025-03-04"), log("2025-03-03")], 3],
    ["today empty: zero, whatever came before", [log("2025-03-05", ""), log("2025-03-04"), log("2025-03-03")], 0],
    ["no entry today", [log("2025-03-04"), log("2025-03-03")], 0],
    ["a missed day stops it", [log("2025-03-05"), log("2025-03-04"), log("2025-03-02"), log("2025-03-01")], 2],
    ["null text counts as empty", [log("2025-03-05"), log("2025-03-04", null)], 1],
    ["nothing", [], 0],
  ])("%s", (_n, logs, n) => expect(streak(logs, today)).toBe(n));

  it("stops after 365 days", () => {
    const logs = Array.from({ length: 400 }, (_, i) => log(daysBefore(today, i)));
    expect(streak(logs, today)).toBe(365);
  });
});

describe("heatmap", () => {
  const today = "2025-03-05";
  const cells = heatmap([log(today, ""), log("2025-03-04"), log("2025-02-24"), log("2025-02-23"), log("2024-12-12")], today);

  it("84 cells, column by column, first 83 days ago, last today at the bottom right", () => {
    expect(cells).toHaveLength(84);
    expect(cells[0]).toMatchObject({ date: "2024-12-12", row: 0, col: 0, daysAgo: 83 });
    expect(cells[6]).toMatchObject({ row: 6, col: 0 });
    expect(cells[7]).toMatchObject({ row: 0, col: 1 });
    expect(cells[83]).toMatchObject({ date: today, row: 6, col: 11, daysAgo: 0 });
  });

  it.each([
    ["today, even with empty text", today, true, 80, `${today} · logged`],
    ["yesterday", "2025-03-04", true, 76, "2025-03-04 · logged"],
    ["nine days ago", "2025-02-24", true, 44, "2025-02-24 · logged"],
    ["ten days ago", "2025-02-23", true, 40, "2025-02-23 · logged"],
    ["the first cell", "2024-12-12", true, 40, "2024-12-12 · logged"],
    ["an unmarked day", "2025-03-01", false, 64, "2025-03-01"],
  ])("%s", (_n, date, marked, strength, tooltip) => {
    expect(cells.find((c) => c.date === date)).toMatchObject({ marked, strength, tooltip });
  });
});

describe("history", () => {
  it("leaves today out and keeps the order; previews the first 80 characters", () => {
    const logs = [log("2025-03-05"), log("2025-03-04"), log("2025-02-01")];
    expect(earlierEntries(logs, "2025-03-05").map((l) => l.date)).toEqual(["2025-03-04", "2025-02-01"]);
    expect(preview("x".repeat(200))).toHaveLength(80);
    expect(preview(null)).toBe("");
  });
});
