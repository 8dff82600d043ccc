// "Where you stand": the headline in plain words and the one suggested next step.
import { Sparkles } from "lucide-react";
import { Skeleton } from "@/components/ui/Skeleton";
import { HelpButton } from "./ExplainDialog";

export function Headline({ lead, second, onHelp }: { lead: string; second: string | null; onHelp: () => void }) {
  return (
    <section aria-labelledby="results-standing" className="rounded-xl border border-border bg-surface px-6 py-5">
      <div className="mb-2 flex items-center gap-1.5">
        <h2 id="results-standing" className="text-2xs font-semibold tracking-caps text-muted uppercase">
          Where you stand
        </h2>
        <HelpButton label="What is a snapshot?" onClick={onHelp} />
      </div>
      <p data-testid="results-lead" className="text-xl leading-snug font-medium tracking-title text-foreground">
        {lead}
      </p>
      {second && (
        <p data-testid="results-second" className="mt-1.5 text-sm text-foreground-2">
          {second}
        </p>
      )}
    </section>
  );
}

export function NextStep({ text }: { text: string }) {
  return (
    <section
      aria-label="Next step"
      className="flex items-start gap-3 rounded-xl border border-accent-soft bg-accent-soft px-5 py-3.5"
    >
      <Sparkles className="mt-0.5 size-4 shrink-0 text-accent" />
      <div className="min-w-0">
        <p className="text-2xs font-semibold tracking-caps text-accent uppercase">Next step</p>
        <p className="mt-0.5 text-sm text-foreground">{text}</p>
      </div>
    </section>
  );
}

/** The headline and the four figures' shapes while the first load runs. */
export function StandingSkeleton() {
  return (
    <div aria-busy="true" aria-label="Loading" className="flex flex-col gap-4">
      <div className="rounded-xl border border-border bg-surface px-6 py-5">
        <Skeleton className="h-3 w-28" />
        <Skeleton className="mt-3.5 h-5 w-3/4" />
      </div>
      <div className="grid grid-cols-4 gap-3">
        {[0, 1, 2, 3].map((i) => (
          <div key={i} className="rounded-xl border border-border bg-surface px-4 py-3.5">
            <Skeleton className="h-3 w-20" />
            <Skeleton className="mt-3 h-7 w-16" />
            <Skeleton className="mt-2.5 h-3 w-32" />
          </div>
        ))}
      </div>
    </div>
  );
}
