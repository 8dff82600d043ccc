// The floating box of a chart's hover tooltip: a title line and rows of labelled values.
import type { ReactNode } from "react";

export interface ChartTipRow {
  label?: ReactNode;
  value: ReactNode;
  /** A swatch in the series' colour (a CSS colour, usually a theme variable). */
  color?: string;
}

export function ChartTip({ title, rows }: { title?: ReactNode; rows: ChartTipRow[] }) {
  return (
    <div className="rounded-md border border-border-strong bg-surface-3 px-2.5 py-1.5 text-xs text-foreground shadow-pop">
      {title && <p className="mb-0.5 text-muted">{title}</p>}
      {rows.map((r, i) => (
        <p key={i} className="flex items-center gap-2">
          {r.color && <span className="size-2 rounded-full" style={{ background: r.color }} />}
          {r.label && <span className="text-foreground-2">{r.label}</span>}
          <span className="ml-auto font-mono">{r.value}</span>
        </p>
      ))}
    </div>
  );
}
