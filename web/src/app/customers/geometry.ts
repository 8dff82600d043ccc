// Chart geometry of the customers page: the 60×20 trend sparkline and the timeline's MRR area.

export interface Pt {
  x: number;
  y: number;
}

const r2 = (n: number) => Math.round(n * 100) / 100;

export const SPARK_W = 60;
export const SPARK_H = 20;

export interface Sparkline {
  points: Pt[];
  first: number;
  last: number;
  rising: boolean;
}

/** The sparkline of MRR values; null with fewer than two. Zero and one always lie in the range. */
export function sparkline(values: readonly number[]): Sparkline | null {
  if (values.length < 2) return null;
  const top = Math.max(...values, 1);
  const bottom = Math.min(...values, 0);
  const span = Math.max(top - bottom, 1);
  const step = SPARK_W / (values.length - 1);
  const points = values.map((v, k) => ({ x: r2(k * step), y: r2(SPARK_H - ((v - bottom) / span) * SPARK_H) }));
  const first = values[0];
  const last = values[values.length - 1];
  return { points, first, last, rising: last >= first };
}

export const TREND_W = 380;
export const TREND_H = 96;
/** Inset of the plotted area inside the frame: x from 6 to 374, y from 6 to 90. */
export const TREND_PAD = 6;

export interface TrendDomain {
  /** The value domain drawn from the bottom (y = 90) to the top (y = 6) of the plot. */
  min: number;
  max: number;
}

/** The value range of the timeline chart: from the smallest value over a span of at least 1. */
export function trendDomain(values: readonly number[]): TrendDomain {
  const top = Math.max(...values);
  const bottom = Math.min(...values);
  return { min: bottom, max: bottom + Math.max(top - bottom, 1) };
}

/** Where point k of the timeline chart sits in its 380×96 frame. */
export function trendPoint(values: readonly number[], k: number): Pt {
  const { min, max } = trendDomain(values);
  const step = (TREND_W - 2 * TREND_PAD) / (values.length - 1);
  return { x: r2(TREND_PAD + k * step), y: r2(TREND_H - TREND_PAD - ((values[k] - min) / (max - min)) * (TREND_H - 2 * TREND_PAD)) };
}
