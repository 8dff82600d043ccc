// The row's MRR sparkline and the rising/falling change beside it.
import { ArrowDownRight, ArrowUpRight } from "lucide-react";
import { cn } from "@/lib/cn";
import { formatMoney } from "@/lib/format";
import { SPARK_H, SPARK_W, sparkline } from "./geometry";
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
