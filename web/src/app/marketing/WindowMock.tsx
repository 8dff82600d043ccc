// The marketing screen's window mock-up: side list, greeting, three figures and a focus list.
import { CheckCircle2, Circle } from "lucide-react";
import { cn } from "@/lib/cn";

const SIDE = ["Today", "Interviews", "Schedule", "Features", "Build log"];
const FIGURES = [
  ["MRR", "$3,480"],
  ["Paying", "42"],
  ["Waitlist", "1,203"],
];
const FOCUS = ["Ship forum", "Wire auth gate for TEAM", "Reply to 4 customer emails", "Record onboarding demo"];

export function WindowMock() {
  return (
    <div aria-label="Window preview" className="overflow-hidden rounded-2xl border border-border-strong bg-surface shadow-pop">
      <div className="flex h-9 items-center gap-2 border-b border-border bg-surface-2 px-4">
        <span className="size-2.5 rounded-full bg-danger/70" />
        <span className="size-2.5 rounded-full bg-warning/70" />
        <span className="size-2.5 rounded-full bg-success/70" />
        <span className="ml-3 font-mono text-xs text-muted">vantoro · today</span>
      </div>
      <div className="grid grid-cols-[180px_1fr]">
        <aside className="border-r border-border p-3">
          <div className="px-2 text-2xs font-semibold tracking-caps text-muted uppercase">Daily</div>
          <ul className="mt-2 space-y-0.5 text-sm">
            {SIDE.map((s, i) => (
              <li key={s} className={cn("rounded-md px-2 py-1.5", i === 0 ? "bg-surface-3 font-medium text-foreground" : "text-muted")}>
                {s}
              </li>
            ))}
          </ul>
        </aside>
        <div className="p-6">
          <div className="text-xs text-muted">Today · Monday</div>
          <div className="mt-1 text-2xl font-semibold tracking-title text-foreground">Good morning, Orlek.</div>
          <div className="mt-5 grid grid-cols-3 gap-3">
            {FIGURES.map(([label, value]) => (
              <div key={label} className="rounded-xl border border-border bg-surface-2 p-3">
                <div className="text-2xs font-semibold tracking-caps text-muted uppercase">{label}</div>
                <div className="mt-1 text-xl font-semibold text-foreground tabular-nums">{value}</div>
              </div>
            ))}
          </div>
          <div className="mt-5 rounded-xl border border-border bg-surface-2 p-3">
            <div className="text-2xs font-semibold tracking-caps text-muted uppercase">Focus · 3 remaining</div>
            <ul className="mt-2 space-y-1.5 text-sm text-foreground-2">
              {/* Four items, one of them done: three remaining. */}
              {FOCUS.map((f, i) => (
                <li key={f} className={cn("flex items-center gap-2", i === 0 && "text-muted line-through")}>
                  {i === 0 ? <CheckCircle2 className="size-3.5 text-accent" /> : <Circle className="size-3.5 text-muted" />} {f}
                </li>
              ))}
            </ul>
          </div>
        </div>
      </div>
    </div>
  );
}
