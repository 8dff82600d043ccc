// Results rules: trends, the headline, the next step, goal progress and hints.
import { describe, expect, it } from "vitest";
import type { MetricSnapshot } from "@/lib/records";
import { countHint, goalProgress, headline, nextStep, revenueHint, roundPct, trendOf, trendsOf, type Summary } from "./standing";

const snap = (mrr: number, paying = 0, trial = 0, waitlist = 0): MetricSnapshot =>
  ({ id: "", date: "", mrr, paying_customers: paying, trial_customers: trial, waitlist_count: waitlist, created_at: "" });
const sum = (over: Partial<Summary> = {}): Summary => ({ mrr: 0, paying: 0, trial: 0, waitlist: 0, ...over });
const noGoals = { mrr: 0, paying: 0 };

describe("trendOf", () => {
  it.each([
    { series: [], out: { direction: "flat", delta: 0, pct: 0 } },
    { series: [7], out: { direction: "flat", delta: 0, pct: 0 } },
    { series: [0, 500], out: { direction: "up", delta: 500, pct: 100 } },
    { series: [0, 0], out: { direction: "flat", delta: 0, pct: 0 } },
    { series: [5, 4], out: { direction: "down", delta: -1, pct: -20 } },
    { series: [-10, -5], out: { direction: "up", delta: 5, pct: 50 } },
    { series: [100, 100.0005], out: { direction: "flat" } },
  ])("$series", ({ series, out }) => expect(trendOf(series)).toMatchObject(out));

  it.each([
    [2.5, 3],
    [-2.5, -3],
    [33.3, 33],
    [-0.4, 0],
  ])("rounds %d to %d", (p, r) => expect(roundPct(p) + 0).toBe(r));
});

describe("headline", () => {
  it("reads as for a new user before the summary loads", () => {
    expect(headline(null, trendsOf([]))).toEqual({ lead: "No snapshots yet. Record today's numbers below to start tracking.", second: null });
  });

  it.each([
    { summary: sum(), snaps: [], lead: "You haven't earned recurring revenue yet.", second: null },
    {
      summary: sum({ mrr: 80, paying: 3, waitlist: 12 }),
      snaps: [snap(0), snap(500)],
      lead: "You're at $80 in monthly revenue, up 100% from last snapshot — 3 paying, 12 on the waitlist.",
      second: null,
    },
    {
      summary: sum({ mrr: 400, paying: 4, trial: 1 }),
      snaps: [snap(500, 5), snap(400, 4)],
      lead: "You're at $400 in monthly revenue, down 20% from last snapshot — 4 paying, 1 on trial.",
      second: "You lost 1 paying customer. Worth a reach-out.",
    },
    { summary: sum({ paying: 3 }), snaps: [snap(0, 1), snap(0, 3)], lead: "You haven't earned recurring revenue yet — 3 paying.", second: "Good week — you added 2 paying customers." },
    { summary: sum(), snaps: [snap(0, 3), snap(0, 0)], lead: "You haven't earned recurring revenue yet.", second: "You lost 3 paying customers. Worth a reach-out." },
  ])("$lead", ({ summary, snaps, lead, second }) => {
    expect(headline(summary, trendsOf(snaps))).toEqual({ lead, second });
  });
});

describe("nextStep", () => {
  it.each([
    { summary: null, snaps: [], goals: noGoals, out: "Record your first snapshot — even with zeroes. It unlocks every chart." },
    { summary: sum(), snaps: [], goals: noGoals, out: null },
    { summary: sum({ trial: 3 }), snaps: [snap(0, 5), snap(0, 4)], goals: noGoals, out: "Convert a trial. You have 3 active trials — the next paying customer is probably already in this list." },
    { summary: sum({ trial: 1 }), snaps: [], goals: noGoals, out: "Convert a trial. You have 1 active trial — the next paying customer is probably already in this list." },
    { summary: sum({ paying: 4, mrr: 10 }), snaps: [snap(0, 5), snap(0, 4)], goals: noGoals, out: "Open Customers and filter churned this quarter. One win-back call is usually cheaper than a new acquisition." },
    { summary: sum({ paying: 4, mrr: 400 }), snaps: [], goals: { mrr: 1000, paying: 0 }, out: "You're $600 away from your revenue goal. Closing one deal this week likely moves the needle." },
    { summary: sum({ paying: 4, mrr: 400 }), snaps: [snap(100), snap(400)], goals: noGoals, out: "Growing — note what changed this snapshot in Build Log so you can repeat it." },
    { summary: sum({ paying: 4, mrr: 400 }), snaps: [snap(400)], goals: noGoals, out: "Flat week. One extra customer conversation today tends to show up in the chart two snapshots from now." },
    { summary: sum({ paying: 4, mrr: 400 }), snaps: [snap(500), snap(400)], goals: noGoals, out: null },
  ])("$out", ({ summary, snaps, goals, out }) => expect(nextStep(summary, trendsOf(snaps), goals)).toBe(out));
});

describe("goals and hints", () => {
  it.each([
    { current: 400, target: 1000, out: { progress: 40, remaining: 600 } },
    { current: 1200, target: 1000, out: { progress: 100, remaining: 0 } },
    { current: 5, target: 0, out: { progress: 0, remaining: 0 } },
  ])("progress $current of $target", ({ current, target, out }) => expect(goalProgress(current, target)).toEqual(out));

  it.each([
    { value: 0, series: [1, 0], noun: "paying customer", out: "No paying customers yet." },
    { value: 4, series: [1, 4], noun: "trial", out: "Added 3 this snapshot." },
    { value: 2, series: [5, 2], noun: "trial", out: "Down 3 this snapshot." },
    { value: 9, series: [9], noun: "waiting signup", out: "9 total, flat this snapshot." },
  ])("count hint $out", ({ value, series, noun, out }) => expect(countHint(value, trendOf(series), noun)).toBe(out));

  it.each([
    { mrr: 0, series: [5, 9], out: "No paying customers yet. Convert your first trial to turn this green." },
    { mrr: 9, series: [5, 9], out: "Growing — keep doing what you're doing." },
    { mrr: 5, series: [9, 5], out: "Revenue dipped. Check churn on the Customers tab." },
    { mrr: 5, series: [5], out: "Holding steady." },
  ])("revenue hint $out", ({ mrr, series, out }) => expect(revenueHint(mrr, trendOf(series))).toBe(out));
});
