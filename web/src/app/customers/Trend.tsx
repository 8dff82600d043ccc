// The two MRR charts of the customers page: the row's sparkline and the timeline's area chart.
import { ArrowDownRight, ArrowUpRight } from "lucide-react";
import { Area, AreaChart, Tooltip, XAxis, YAxis } from "recharts";
import { cn } from "@/lib/cn";
import { formatDate, formatMoney } from "@/lib/format";
import { SPARK_H, SPARK_W, TREND_H, TREND_PAD, TREND_W, sparkline, trendDomain } from "./geometry";
import type { MrrPoint } from "./history";

/** Change from first to last, with its arrow, in the rising or falling colour. */
export function Delta({ first, last, className }: { first: number; last: number; className?: string }) {
  const rising = last >= first;
  const Arrow = rising ? ArrowUpRight : ArrowDownRight;
  return (
    <span className={cn("inline-flex items-center gap-0.5 font-mono text-2xs", rising ? "text-success" : "text-danger", className)}>
      <Arrow className="size-3" />
      {formatMoney(last - first)}
    </span>
  );
}

/** The row's 60×20 sparkline, or a dash with fewer than two points. */
export function Sparkline({ history }: { history: MrrPoint[] | undefined }) {
  const s = sparkline((history ?? []).map((p) => p.mrr));
  if (!s) return <span className="text-muted-2">—</span>;
  return (
    <span className="inline-flex items-center gap-1.5" data-testid="sparkline">
      <svg width={SPARK_W} height={SPARK_H} viewBox={`0 0 ${SPARK_W} ${SPARK_H}`} className="overflow-visible" aria-hidden>
        <polyline
          points={s.points.map((p) => `${p.x},${p.y}`).join(" ")}
          fill="none"
          stroke={s.rising ? "var(--success)" : "var(--danger)"}
          strokeWidth={1.5}
          strokeLinejoin="round"
          strokeLinecap="round"
        />
      </svg>
      <Delta first={s.first} last={s.last} />
    </span>
  );
}

function TrendTip({ active, payload }: { active?: boolean; payload?: { payload: { mrr: number; at: string } }[] }) {
  if (!active || !payload?.length) return null;
  const p = payload[0].payload;
  return (
    <div className="rounded-md border border-border-strong bg-surface-3 px-2 py-1 text-xs text-foreground shadow-pop">
      <span className="font-mono">{formatMoney(p.mrr)}</span>
      <span className="ml-2 text-muted">{formatDate(p.at)}</span>
    </div>
  );
}

/** The timeline's area chart in its 380×96 frame: the plot runs from 6 to 374 across and 6 to 90 down. */
export function TrendChart({ history }: { history: MrrPoint[] }) {
  const values = history.map((p) => p.mrr);
  const { min, max } = trendDomain(values);
  const data = history.map((p, k) => ({ k, mrr: p.mrr, at: p.at }));
  const lastIndex = data.length - 1;
  return (
    <AreaChart
      width={TREND_W}
      height={TREND_H}
      data={data}
      margin={{ top: TREND_PAD, right: TREND_PAD, bottom: TREND_PAD, left: TREND_PAD }}
      accessibilityLayer
    >
      <XAxis dataKey="k" type="number" domain={[0, lastIndex]} hide />
      <YAxis type="number" domain={[min, max]} hide />
      <Tooltip content={<TrendTip />} cursor={{ stroke: "var(--border-strong)" }} isAnimationActive={false} />
      <Area
        dataKey="mrr"
        type="linear"
        baseValue={min}
        stroke="var(--accent)"
        strokeWidth={1.75}
        fill="var(--accent-soft)"
        fillOpacity={1}
        isAnimationActive={false}
        activeDot={{ r: 3, fill: "var(--accent)", stroke: "var(--surface)" }}
        dot={(props: { cx?: number; cy?: number; index?: number }) =>
          props.index === lastIndex ? (
            <circle key="last" cx={props.cx} cy={props.cy} r={3} fill="var(--accent)" stroke="var(--surface)" strokeWidth={1.5} />
          ) : (
            <g key={props.index} />
          )
        }
      />
    </AreaChart>
  );
}
