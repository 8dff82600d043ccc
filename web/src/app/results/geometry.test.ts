// Results chart geometry: value scales, the date ticks, the x range and the rows plotted.
import { describe, expect, it } from "vitest";
import type { MetricSnapshot } from "@/lib/records";
import { axisWidth, chartRows, dateTick, funnelScale, moneyTick, niceStep, showDots, spansYears, valueScale, xDomain, xTicks } from "./geometry";

const snap = (date: string, mrr: number, paying = 0, trial = 0, waitlist = 0): MetricSnapshot => ({
  id: date,
  date,
  mrr,
  paying_customers: paying,
  trial_customers: trial,
  waitlist_count: waitlist,
  created_at: "",
});

describe("valueScale", () => {
  it.each([
    // All zero: the line lies on the bottom of a 0..4 range, not in the middle.
    { values: [0, 0], ticks: [0, 1, 2, 3, 4] },
    { values: [], ticks: [0, 1, 2, 3, 4] },
    { values: [3], ticks: [0, 1, 2, 3] },
    { values: [0, 500], ticks: [0, 200, 400, 600] },
    { values: [400, 1000], ticks: [0, 250, 500, 750, 1000] },
    { values: [12.5, 80], ticks: [0, 20, 40, 60, 80] },
    { values: [0.4], ticks: [0, 1] },
    { values: [1_234_567], ticks: [0, 500_000, 1_000_000, 1_500_000] },
    // A negative value (an imported refund) still shows, with 0 on the scale.
    { values: [-50, 100], ticks: [-50, 0, 50, 100] },
    { values: [Number.NaN, 10], ticks: [0, 5, 10] },
  ])("$values → $ticks", ({ values, ticks }) => {
    const s = valueScale(values);
    expect(s.ticks).toEqual(ticks);
    expect([s.min, s.max]).toEqual([ticks[0], ticks[ticks.length - 1]]);
  });

  it.each([
    [0, 1],
    [0.3, 1],
    [1, 1],
    [1.5, 2],
    [2.2, 5], // 2.5 is no whole step
    [22, 25],
    [37.5, 50],
    [101, 200],
  ])("niceStep(%d) = %d", (raw, step) => expect(niceStep(raw)).toBe(step));

  it("every value lies inside its scale", () => {
    for (const values of [[1, 7, 13], [999.99, 1000.01], [0, 3650], [17, 17]]) {
      const s = valueScale(values);
      for (const v of values) expect(v >= s.min && v <= s.max).toBe(true);
    }
  });
});

describe("funnel", () => {
  it("stacks the three counts: the top is the largest sum, in waitlist, trial, paying order", () => {
    const rows = chartRows([snap("2025-01-01", 0, 1, 2, 30), snap("2025-01-08", 50, 4, 5, 12)]);
    expect(rows[1]).toEqual({ k: 1, date: "2025-01-08", mrr: 50, waitlist: 12, trial: 5, paying: 4 });
    expect(funnelScale(rows).max).toBe(40);
  });
});

describe("x axis", () => {
  it.each([
    { count: 0, domain: [-1, 1], ticks: [] },
    { count: 1, domain: [-1, 1], ticks: [0] },
    { count: 2, domain: [0, 1], ticks: [0, 1] },
    { count: 5, domain: [0, 4], ticks: [0, 1, 2, 3, 4] },
    { count: 30, domain: [0, 29], ticks: [0, 7, 15, 22, 29] },
    { count: 3650, domain: [0, 3649], ticks: [0, 912, 1825, 2737, 3649] },
  ])("$count snapshots", ({ count, domain, ticks }) => {
    expect(xDomain(count)).toEqual(domain);
    expect(xTicks(count)).toEqual(ticks);
  });

  it.each([
    { date: "2025-03-05", multi: false, out: "Mar 5" },
    { date: "2025-03-05", multi: true, out: "Mar 2025" },
    { date: "not a date", multi: false, out: "not a date" },
  ])("labels $date", ({ date, multi, out }) => expect(dateTick(date, multi)).toBe(out));

  it("switches to month and year once the series crosses a year", () => {
    expect(spansYears(chartRows([snap("2024-12-30", 0), snap("2025-01-02", 0)]))).toBe(true);
    expect(spansYears(chartRows([snap("2025-01-02", 0), snap("2025-12-30", 0)]))).toBe(false);
    expect(spansYears(chartRows([snap("2025-01-02", 0)]))).toBe(false);
  });
});

describe("labels and dots", () => {
  it("writes money ticks as $ and the value, and sizes the axis to the longest", () => {
    expect(moneyTick(1500)).toBe("$1500");
    expect(axisWidth(["$0", "$1500000"])).toBeGreaterThan(axisWidth(["$0", "$50"]));
  });

  it.each([
    [1, true],
    [120, true],
    [121, false],
    [3650, false],
  ])("%d snapshots → dots %s", (n, dots) => expect(showDots(n)).toBe(dots));
});
