// The plain-English explanations behind the page's help buttons.

export type ExplainKey = "mrr" | "paying" | "trial" | "waitlist" | "trend" | "snapshot";

export interface Explanation {
  title: string;
  paragraphs: string[];
  example?: string;
}

export const EXPLANATIONS: Record<ExplainKey, Explanation> = {
  mrr: {
    title: "Monthly revenue",
    paragraphs: [
      "The total money you earn every month from customers on a recurring plan. If someone pays you $10/month, that's $10 of MRR.",
      "This is the single healthiest number to watch — it tells you whether the business is a going concern.",
    ],
    example: "Three customers at $10, two at $25: $80 monthly revenue.",
  },
  paying: {
    title: "Paying customers",
    paragraphs: [
      "Anyone on a paid plan right now. Not trials, not free accounts — only people actively paying.",
      "Grow this number and revenue follows. Lose them and you'll feel it next snapshot.",
    ],
  },
  trial: {
    title: "On trial",
    paragraphs: [
      "Customers in their free trial window. They've expressed real intent, but haven't pulled out a card yet.",
      "Watch this number closely — trials that sit too long usually go cold. A nudge today is cheaper than a win-back next month.",
    ],
  },
  waitlist: {
    title: "Waitlist",
    paragraphs: [
      "People who signed up but haven't started a trial. Usually interested but not yet activated.",
      "A big waitlist is a strong top of funnel. It only means something if you're converting them down the funnel.",
    ],
  },
  trend: {
    title: "How to read the revenue chart",
    paragraphs: [
      "Each dot is one snapshot you recorded. The line connects them in time order.",
      "A rising line means growth between snapshots. A flat line means the business is holding — fine when you're deliberately focusing elsewhere, worrying if you're pushing on sales.",
      "Record often. Sparse snapshots hide real dips and rebounds.",
    ],
  },
  snapshot: {
    title: "What's a snapshot?",
    paragraphs: [
      "A snapshot is the numbers for one day — revenue, paying, trial, and waitlist counts. Save one a week and you'll have a real trendline in a month.",
      "Skip weeks and the chart goes jagged. Fill them even when nothing changed.",
    ],
  },
};
