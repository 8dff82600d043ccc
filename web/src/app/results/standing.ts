// Rules of the results page: trends over snapshots, the headline in plain words, the next step,
// goal progress and the figure hints.
import { formatMoney } from "@/lib/format";
import type { MetricSnapshot } from "@/lib/records";

export type Direction = "up" | "down" | "flat";
export interface Trend {
  direction: Direction;
  delta: number;
  pct: number;
}

export interface Summary {
  mrr: number;
  paying: number;
  trial: number;
  waitlist: number;
}

export interface Goals {
  mrr: number;
  paying: number;
}

export function trendOf(series: number[]): Trend {
  if (series.length < 2) return { direction: "flat", delta: 0, pct: 0 };
  const last = series[series.length - 1];
  const previous = series[series.length - 2];
  const delta = last - previous;
  const pct = previous === 0 ? (last > 0 ? 100 : 0) : (delta / Math.abs(previous)) * 100;
  const direction: Direction = Math.abs(delta) < 0.001 ? "flat" : delta > 0 ? "up" : "down";
  return { direction, delta, pct };
}

/** Whole percent, halves away from zero. */
export const roundPct = (pct: number) => Math.sign(pct) * Math.round(Math.abs(pct));

export interface Trends {
  revenue: Trend;
  paying: Trend;
  trial: Trend;
  waitlist: Trend;
}

export function trendsOf(snapshots: MetricSnapshot[]): Trends {
  return {
    revenue: trendOf(snapshots.map((s) => s.mrr)),
    paying: trendOf(snapshots.map((s) => s.paying_customers)),
    trial: trendOf(snapshots.map((s) => s.trial_customers)),
    waitlist: trendOf(snapshots.map((s) => s.waitlist_count)),
  };
}

const plural = (n: number, one: string, many: string) => (n === 1 ? one : many);

export function headline(summary: Summary | null, trends: Trends): { lead: string; second: string | null } {
  if (!summary) return { lead: "No snapshots yet. Record today's numbers below to start tracking.", second: null };
  const money = summary.mrr > 0 ? `You're at ${formatMoney(summary.mrr)} in monthly revenue` : "You haven't earned recurring revenue yet";
  const r = trends.revenue;
  const move =
    r.direction === "up"
      ? `, up ${roundPct(r.pct)}% from last snapshot`
      : r.direction === "down"
        ? `, down ${Math.abs(roundPct(r.pct))}% from last snapshot`
        : "";
  const counts = [
    summary.paying ? `${summary.paying} paying` : "",
    summary.trial ? `${summary.trial} on trial` : "",
    summary.waitlist ? `${summary.waitlist} on the waitlist` : "",
  ].filter(Boolean);
  const tail = counts.length ? ` — ${counts.join(", ")}.` : ".";
  const p = trends.paying;
  const n = Math.abs(p.delta);
  let second: string | null = null;
  if (p.direction === "up" && p.delta > 0) second = `Good week — you added ${n} paying ${plural(n, "customer", "customers")}.`;
  else if (p.direction === "down") second = `You lost ${n} paying ${plural(n, "customer", "customers")}. Worth a reach-out.`;
  return { lead: money + move + tail, second };
}

export function nextStep(summary: Summary | null, trends: Trends, goals: Goals): string | null {
  if (!summary) return "Record your first snapshot — even with zeroes. It unlocks every chart.";
  if (summary.paying === 0 && summary.trial > 0)
    return `Convert a trial. You have ${summary.trial} active ${plural(summary.trial, "trial", "trials")} — the next paying customer is probably already in this list.`;
  if (trends.paying.direction === "down" && trends.paying.delta !== 0)
    return "Open Customers and filter churned this quarter. One win-back call is usually cheaper than a new acquisition.";
  if (goals.mrr > 0 && summary.mrr < goals.mrr)
    return `You're ${formatMoney(goals.mrr - summary.mrr)} away from your revenue goal. Closing one deal this week likely moves the needle.`;
  if (trends.revenue.direction === "up") return "Growing — note what changed this snapshot in Build Log so you can repeat it.";
  if (trends.revenue.direction === "flat" && summary.mrr > 0)
    return "Flat week. One extra customer conversation today tends to show up in the chart two snapshots from now.";
  return null;
}

export function goalProgress(current: number, target: number): { progress: number; remaining: number } {
  const progress = target === 0 ? 0 : Math.min(100, (current / target) * 100);
  return { progress, remaining: Math.max(0, target - current) };
}

export function countHint(value: number, trend: Trend, noun: string): string {
  if (value === 0) return `No ${noun}s yet.`;
  if (trend.direction === "up") return `Added ${trend.delta} this snapshot.`;
  if (trend.direction === "down") return `Down ${Math.abs(trend.delta)} this snapshot.`;
  return `${value} total, flat this snapshot.`;
}

export function revenueHint(mrr: number, trend: Trend): string {
  if (mrr === 0) return "No paying customers yet. Convert your first trial to turn this green.";
  if (trend.direction === "up") return "Growing — keep doing what you're doing.";
  if (trend.direction === "down") return "Revenue dipped. Check churn on the Customers tab.";
  return "Holding steady.";
}
