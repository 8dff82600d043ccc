// The showcase's product mock-up: a 4 × 3 grid of sample tiles in a rounded frame.
import { CheckCircle2, Circle } from "lucide-react";
import type { ReactNode } from "react";
import { cn } from "@/lib/cn";

function Tile({ title, className, children }: { title: string; className?: string; children: ReactNode }) {
  return (
    <div className={cn("rounded-xl border border-border bg-surface p-4", className)}>
      <div className="text-2xs font-semibold tracking-caps text-muted uppercase">{title}</div>
      <div className="mt-2">{children}</div>
    </div>
  );
}

export function ProductMock() {
  return (
    <div aria-label="Product preview" className="rounded-3xl border border-border-strong bg-surface-2/80 p-3 shadow-pop">
      <div className="grid grid-cols-4 grid-rows-3 gap-3">
        <Tile title="Today" className="col-span-2 row-span-2 border-accent/30 bg-accent-soft">
          <ul className="space-y-2.5 text-sm">
            <li className="flex items-center gap-2 text-muted line-through">
              <CheckCircle2 className="size-4 text-accent" /> Close waitlist #42 interview
            </li>
            <li className="flex items-center gap-2 text-muted line-through">
              <CheckCircle2 className="size-4 text-accent" /> Ship schedule bedtime takeover
            </li>
            <li className="flex items-center gap-2 text-foreground">
              <Circle className="size-4 text-muted" /> Draft pricing page copy
            </li>
          </ul>
          <div className="mt-6 h-1.5 overflow-hidden rounded-full bg-surface-3">
            <div className="h-full w-[66%] rounded-full bg-accent" />
          </div>
          <div className="mt-2 text-xs text-muted tabular-nums">2/3 · 66%</div>
        </Tile>
        <Tile title="MRR">
          <div className="text-2xl font-semibold text-foreground tabular-nums">$4,218</div>
          <div className="text-xs font-medium text-success">+18.4%</div>
        </Tile>
        <Tile title="Customers">
          <div className="text-2xl font-semibold text-foreground tabular-nums">212</div>
          <div className="text-xs text-muted">14 trial · 42 paying</div>
        </Tile>
        <Tile title="Schedule" className="col-span-2">
          <ul className="space-y-1 text-xs text-foreground-2">
            <li>Deep work: schema</li>
            <li>Interview · Riri</li>
            <li>Bedtime takeover</li>
          </ul>
        </Tile>
        <Tile title="Briefing" className="col-span-4">
          <p className="text-sm text-foreground-2">
            You shipped the bedtime takeover yesterday — momentum is high. Focus: pricing page copy, because conversion is the
            bottleneck. Risk: Stripe webhook retries during the migration. Opportunity: a Loom from the Riri interview would
            unblock Sales.
          </p>
        </Tile>
      </div>
    </div>
  );
}
