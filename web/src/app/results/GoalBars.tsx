// Progress towards the revenue and paying-customer goals, one card per goal above 0.
import { Target } from "lucide-react";
import { useEffect, useState } from "react";
import { cn } from "@/lib/cn";
import { formatMoney } from "@/lib/format";
import type { ResultsGoals } from "@/lib/settings";
import { goalProgress } from "./standing";

interface GoalCard {
  label: string;
  current: number;
  target: number;
  format: (n: number) => string;
}

/** Whole percent; a goal not yet reached never reads as 100. */
const shownPct = (p: number) => Math.min(99, Math.round(p));

const plain = (n: number) => String(Math.round(n * 100) / 100);

export function GoalBars({ goals, mrr, paying }: { goals: ResultsGoals; mrr: number; paying: number }) {
  const cards: GoalCard[] = [];
  if (goals.mrr > 0) cards.push({ label: "Revenue goal", current: mrr, target: goals.mrr, format: formatMoney });
  if (goals.paying > 0) cards.push({ label: "Paying customers goal", current: paying, target: goals.paying, format: plain });
  if (!cards.length) return null;
  return (
    <div className={cn("grid gap-3", cards.length > 1 && "grid-cols-2")}>
      {cards.map((c) => (
        <GoalBar key={c.label} {...c} />
      ))}
    </div>
  );
}

function GoalBar({ label, current, target, format }: GoalCard) {
  const { progress: raw, remaining } = goalProgress(current, target);
  const progress = Math.max(0, raw);
  const reached = progress >= 100;
  // The bar grows from empty once it is on screen: start at 0 and let the transition run.
  const [grown, setGrown] = useState(false);
  useEffect(() => {
    let frame = requestAnimationFrame(() => {
      frame = requestAnimationFrame(() => setGrown(true));
    });
    return () => cancelAnimationFrame(frame);
  }, []);
  return (
    <section aria-label={label} className="rounded-xl border border-border bg-surface px-5 py-4">
      <div className="flex items-center gap-2">
        <Target className="size-4 text-accent" />
        <h3 className="text-sm font-medium text-foreground">{label}</h3>
        <span className="ml-auto font-mono text-xs text-foreground-2">
          {format(current)} / {format(target)}
        </span>
      </div>
      <div
        role="progressbar"
        aria-label={label}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={Math.round(progress)}
        className="mt-3 h-2 overflow-hidden rounded-full bg-surface-3"
      >
        <div
          className={cn(
            "h-full rounded-full transition-[width] duration-900 ease-out",
            reached ? "bg-success" : "bg-linear-to-r from-accent to-accent-strong",
          )}
          style={{ width: `${grown ? progress : 0}%` }}
        />
      </div>
      <p className="mt-2 text-xs text-muted">
        {reached ? "Goal reached — time to set the next one." : `${shownPct(progress)}% there · ${format(remaining)} to go`}
      </p>
    </section>
  );
}
