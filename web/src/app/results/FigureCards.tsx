// The four figures (revenue, paying, on trial, waitlist) with their trend marks and hints.
import { Minus, TrendingDown, TrendingUp } from "lucide-react";
import type { StatsSummary } from "@/lib/db";
import { cn } from "@/lib/cn";
import { formatMoney } from "@/lib/format";
import { HelpButton } from "./ExplainDialog";
import type { ExplainKey } from "./explanations";
import { countHint, revenueHint, roundPct, type Trend, type Trends } from "./standing";

interface Figure {
  label: string;
  value: string;
  trend: Trend;
  hint: string;
  explain: ExplainKey;
  accent?: boolean;
}

function figuresOf(s: StatsSummary, t: Trends): Figure[] {
  return [
    { label: "Monthly revenue", value: formatMoney(s.mrr), trend: t.revenue, hint: revenueHint(s.mrr, t.revenue), explain: "mrr", accent: true },
    { label: "Paying", value: String(s.paying), trend: t.paying, hint: countHint(s.paying, t.paying, "paying customer"), explain: "paying" },
    { label: "On trial", value: String(s.trial), trend: t.trial, hint: countHint(s.trial, t.trial, "trial"), explain: "trial" },
    { label: "Waitlist", value: String(s.waitlist), trend: t.waitlist, hint: countHint(s.waitlist, t.waitlist, "waiting signup"), explain: "waitlist" },
  ];
}

const ZERO: StatsSummary = { mrr: 0, paying: 0, trial: 0, waitlist: 0 };

export function FigureCards({ summary, trends, onExplain }: { summary: StatsSummary | null; trends: Trends; onExplain: (k: ExplainKey) => void }) {
  return (
    <div className="grid grid-cols-4 gap-3">
      {figuresOf(summary ?? ZERO, trends).map((f) => (
        <section key={f.label} aria-label={f.label} data-testid="figure" className="min-w-0 rounded-xl border border-border bg-surface px-4 py-3.5">
          <div className="flex items-center gap-1">
            <h3 className="truncate text-xs font-medium text-muted">{f.label}</h3>
            <HelpButton label={`What does ${f.label} mean?`} onClick={() => onExplain(f.explain)} />
          </div>
          <div className="mt-1.5 flex items-baseline gap-2">
            <p className={cn("min-w-0 truncate font-mono text-3xl font-semibold tracking-title", f.accent ? "text-accent" : "text-foreground")}>
              {f.value}
            </p>
            <TrendMark trend={f.trend} />
          </div>
          <p className="mt-1 min-h-8 text-xs leading-4 text-muted">{f.hint}</p>
        </section>
      ))}
    </div>
  );
}

function TrendMark({ trend }: { trend: Trend }) {
  if (trend.direction === "flat")
    return (
      <span data-testid="trend" className="ml-auto inline-flex shrink-0 items-center gap-0.5 font-mono text-xs text-muted">
        <Minus className="size-3.5" />—
      </span>
    );
  const up = trend.direction === "up";
  const Arrow = up ? TrendingUp : TrendingDown;
  const pct = roundPct(trend.pct) + 0;
  return (
    <span data-testid="trend" className={cn("ml-auto inline-flex shrink-0 items-center gap-1 font-mono text-xs", up ? "text-success" : "text-danger")}>
      <Arrow className="size-3.5" />
      {pct > 0 ? "+" : ""}
      {pct}%
    </span>
  );
}
