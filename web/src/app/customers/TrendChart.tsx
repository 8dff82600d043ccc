// The timeline's MRR area chart; loaded with the drawer so the table never waits for the chart library.
import { Area, AreaChart, Tooltip, XAxis, YAxis } from "recharts";
import { ChartTip } from "@/components/ui/ChartTip";
import { formatDate, formatMoney } from "@/lib/format";
import { TREND_H, TREND_PAD, TREND_W, trendDomain } from "./geometry";
import type { MrrPoint } from "./history";

function TrendTip({ active, payload }: { active?: boolean; payload?: { payload: { mrr: number; at: string } }[] }) {
  if (!active || !payload?.length) return null;
  const p = payload[0].payload;
  return <ChartTip title={formatDate(p.at)} rows={[{ value: formatMoney(p.mrr) }]} />;
}

/** The timeline's area chart in its 380×96 frame: the plot runs from 6 to 374 across and 6 to 90 down. */
export default function TrendChart({ history }: { history: MrrPoint[] }) {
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
