// Chart geometry: the trend sparkline and the timeline area chart.
import { describe, expect, it } from "vitest";
import { sparkline, trendDomain, trendPoint } from "./geometry";

describe("sparkline", () => {
  it.each([[[]], [[49]]])("fewer than two points give none (%j)", (values) => {
    expect(sparkline(values)).toBeNull();
  });

  it("0, 0 has span 1 and lies flat at the bottom", () => {
    expect(sparkline([0, 0])?.points).toEqual([
      { x: 0, y: 20 },
      { x: 60, y: 20 },
    ]);
  });

  it("values over a range including zero, rounded to two decimals", () => {
    const s = sparkline([10, 40, 30])!;
    expect(s.points).toEqual([
      { x: 0, y: 15 },
      { x: 30, y: 0 },
      { x: 60, y: 5 },
    ]);
    expect(s.rising).toBe(true);
    expect(sparkline([3, 1, 0, 2])!.points.map((p) => p.x)).toEqual([0, 20, 40, 60]);
    expect(sparkline([7, 0, 1])!.points[2]).toEqual({ x: 60, y: 17.14 });
  });

  it("falls when the last is below the first", () => {
    expect(sparkline([50, 20])!.rising).toBe(false);
    expect(sparkline([20, 20])!.rising).toBe(true);
  });
});

describe("timeline trend", () => {
  it("spans from the smallest to the largest value, at least 1", () => {
    expect(trendDomain([100, 150, 120])).toEqual({ min: 100, max: 150 });
    expect(trendDomain([49, 49])).toEqual({ min: 49, max: 50 });
  });

  it("places points inside the 380×96 frame", () => {
    const v = [100, 150, 125];
    expect([0, 1, 2].map((k) => trendPoint(v, k))).toEqual([
      { x: 6, y: 90 },
      { x: 190, y: 6 },
      { x: 374, y: 48 },
    ]);
  });
});
