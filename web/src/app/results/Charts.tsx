// The revenue line and the funnel's stacked areas over the snapshot dates.
import { useId, type ReactNode } from "react";
import { Area, AreaChart, CartesianGrid, Line, LineChart, Tooltip, XAxis, YAxis } from "recharts";
import { ChartTip } from "@/components/ui/ChartTip";
import { formatDate, formatMoney } from "@/lib/format";
import {
  ACTIVE_DOT_R,
  DOT_R,
  axisWidth,
  dateTick,
  funnelScale,
  moneyTick,
  showDots,
  spansYears,
  valueScale,
  xDomain,
  xTicks,
  type ChartRow,
  type ValueScale,
} from "./geometry";

const GRID = { vertical: false, strokeDasharray: "3 3", stroke: "var(--border-strong)" } as const;
// Room at the right for half of the last date label, which centres on the last point.
const MARGIN = { top: 8, right: 22, bottom: 0, left: 0 };
const AXIS = { axisLine: false, tickLine: false, tick: { fill: "var(--muted)" } } as const;
const CURSOR = { stroke: "var(--border-strong)" };
const FUNNEL = [
  { key: "waitlist", label: "Waitlist", color: "var(--warning)" },
  { key: "trial", label: "Trial", color: "var(--accent)" },
  { key: "paying", label: "Paying", color: "var(--success)" },
] as const;

type TipProps = { active?: boolean; payload?: { payload: ChartRow }[] };

function ChartCard({ title, extra, testId, children }: { title: string; extra: ReactNode; testId: string; children: ReactNode }) {
  return (
    <section aria-label={title} data-testid={testId} className="min-w-0 rounded-xl border border-border bg-surface px-4 pt-3.5 pb-3">
      <header className="mb-3 flex items-baseline justify-between gap-3">
        <h2 className="truncate text-sm font-medium text-foreground">{title}</h2>
        {extra}
      </header>
      {/* Fixed height so the card never jumps while the chart measures its width. */}
      <div className="h-56 text-2xs">{children}</div>
    </section>
  );
}

function axes(rows: ChartRow[], scale: ValueScale, format: (v: number) => string) {
  const multiYear = spansYears(rows);
  return [
    <CartesianGrid key="grid" {...GRID} />,
    <XAxis
      key="x"
      dataKey="k"
      type="number"
      domain={xDomain(rows.length)}
      ticks={xTicks(rows.length)}
      tickFormatter={(k: number) => (rows[k] ? dateTick(rows[k].date, multiYear) : "")}
      interval={0}
      {...AXIS}
    />,
    <YAxis
      key="y"
      type="number"
      domain={[scale.min, scale.max]}
      ticks={scale.ticks}
      tickFormatter={format}
      width={axisWidth(scale.ticks.map(format))}
      interval={0}
      {...AXIS}
    />,
  ];
}

function RevenueTip({ active, payload }: TipProps) {
  if (!active || !payload?.length) return null;
  const r = payload[0].payload;
  return <ChartTip title={formatDate(r.date)} rows={[{ label: "Revenue", value: formatMoney(r.mrr), color: "var(--accent)" }]} />;
}

function FunnelTip({ active, payload }: TipProps) {
  if (!active || !payload?.length) return null;
  const r = payload[0].payload;
  // Listed top of the stack first, as the eye meets them.
  const rows = [...FUNNEL].reverse().map((s) => ({ label: s.label, value: r[s.key], color: s.color }));
  return <ChartTip title={formatDate(r.date)} rows={rows} />;
}

export function RevenueChart({ rows, onHelp }: { rows: ChartRow[]; onHelp: () => void }) {
  const scale = valueScale(rows.map((r) => r.mrr));
  const dots = showDots(rows.length);
  return (
    <ChartCard
      title="Revenue over time"
      testId="revenue-chart"
      extra={
        <button type="button" onClick={onHelp} className="shrink-0 text-xs text-accent underline-offset-4 outline-none hover:underline focus-visible:underline">
          How to read this
        </button>
      }
    >
      <LineChart responsive style={{ width: "100%", height: "100%" }} data={rows} margin={MARGIN}>
        {axes(rows, scale, moneyTick)}
        <Tooltip content={<RevenueTip />} cursor={CURSOR} isAnimationActive={false} />
        <Line
          dataKey="mrr"
          type="monotone"
          stroke="var(--accent)"
          strokeWidth={2}
          dot={dots ? { r: DOT_R, fill: "var(--accent)", stroke: "var(--accent)", strokeWidth: 0 } : false}
          activeDot={{ r: ACTIVE_DOT_R, fill: "var(--accent)", stroke: "var(--surface)", strokeWidth: 1.5 }}
          isAnimationActive={false}
        />
      </LineChart>
    </ChartCard>
  );
}

export function FunnelChart({ rows }: { rows: ChartRow[] }) {
  const id = useId().replace(/:/g, "");
  const scale = funnelScale(rows);
  // A lone snapshot has no area to fill; its three counts still show as points.
  const lone = rows.length === 1;
  return (
    <ChartCard title="Funnel — who's where" testId="funnel-chart" extra={<span className="shrink-0 text-xs text-muted">Waitlist → trial → paying</span>}>
      <AreaChart responsive style={{ width: "100%", height: "100%" }} data={rows} margin={MARGIN}>
        <defs>
          {FUNNEL.map((s) => (
            <linearGradient key={s.key} id={`${id}-${s.key}`} x1="0" y1="0" x2="0" y2="1">
              <stop offset="0%" style={{ stopColor: s.color, stopOpacity: 0.55 }} />
              <stop offset="100%" style={{ stopColor: s.color, stopOpacity: 0.05 }} />
            </linearGradient>
          ))}
        </defs>
        {axes(rows, scale, String)}
        <Tooltip content={<FunnelTip />} cursor={CURSOR} isAnimationActive={false} />
        {FUNNEL.map((s) => (
          <Area
            key={s.key}
            dataKey={s.key}
            name={s.label}
            stackId="funnel"
            type="monotone"
            stroke={s.color}
            strokeWidth={1.5}
            fill={`url(#${id}-${s.key})`}
            fillOpacity={1}
            dot={lone ? { r: DOT_R, fill: s.color, stroke: s.color, strokeWidth: 0 } : false}
            activeDot={{ r: ACTIVE_DOT_R, fill: s.color, stroke: "var(--surface)", strokeWidth: 1.5 }}
            isAnimationActive={false}
          />
        ))}
      </AreaChart>
    </ChartCard>
  );
}
