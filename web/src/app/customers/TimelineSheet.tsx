// The customer's timeline drawer: MRR trend, the activity log and "Log contact today".
import { CalendarCheck } from "lucide-react";
import { Suspense, lazy, useEffect, useRef, useState } from "react";
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { Card } from "@/components/ui/Card";
import { Sheet } from "@/components/ui/Sheet";
import { Skeleton } from "@/components/ui/Skeleton";
import { cn } from "@/lib/cn";
import { formatDate, formatMoney } from "@/lib/format";
import type { Customer } from "@/lib/records";
import { ageText, entryText, entryTone, loadTimeline, type ActivityEntry, type MrrPoint } from "./history";
import { Delta } from "./Trend";

const TrendChart = lazy(() => import("./TrendChart"));

const DOT: Record<string, string> = {
  accent: "bg-accent",
  warning: "bg-warning",
  success: "bg-success",
  muted: "bg-muted-2",
};

export interface TimelineSheetProps {
  customer: Customer | null;
  onClose: () => void;
  onLogContact: (c: Customer) => Promise<void>;
}

export function TimelineSheet({ customer, onClose, onLogContact }: TimelineSheetProps) {
  const [timeline, setTimeline] = useState<{ log: ActivityEntry[]; history: MrrPoint[] } | null>(null);
  const [busy, setBusy] = useState(false);

  useEffect(() => setTimeline(null), [customer?.id]);
  // Read again whenever the customer shown changes (a new record object after a reload).
  useEffect(() => {
    if (!customer) return;
    let live = true;
    loadTimeline(customer.id).then(
      (t) => live && setTimeline(t),
      () => live && setTimeline({ log: [], history: [] }),
    );
    return () => {
      live = false;
    };
  }, [customer]);

  // The last customer stays drawn while the drawer slides out.
  const last = useRef(customer);
  if (customer) last.current = customer;
  const shown = last.current;
  const history = timeline?.history ?? [];
  const now = new Date();

  return (
    <Sheet
      open={customer !== null}
      onOpenChange={(o) => !o && onClose()}
      width={440}
      eyebrow="Customer timeline"
      title={shown?.name ?? ""}
      description={shown ? `${shown.stage} · ${shown.plan || "—"} · MRR ${formatMoney(shown.mrr)}` : undefined}
      testId="customer-timeline"
      onOpenAutoFocus={(e) => e.preventDefault()}
    >
      <div className="flex min-h-0 flex-1 flex-col gap-4 overflow-y-auto px-5 pb-6">
        <Card
          title="MRR trend"
          extra={<span className="text-xs text-muted">{history.length === 1 ? "1 point" : `${history.length} points`}</span>}
          bodyClassName="p-2.5"
        >
          {timeline === null ? (
            <Skeleton className="h-24 w-full" />
          ) : history.length < 2 ? (
            <p className="px-1.5 py-6 text-center text-sm text-muted">MRR changes will graph here over time.</p>
          ) : (
            <>
              <Suspense fallback={<Skeleton className="h-24 w-full" />}>
                <TrendChart history={history} />
              </Suspense>
              <div className="mt-1 flex items-center justify-between px-1.5 font-mono text-xs text-foreground-2">
                <span>{formatMoney(history[0].mrr)}</span>
                <Badge tone={history[history.length - 1].mrr >= history[0].mrr ? "success" : "danger"}>
                  <Delta first={history[0].mrr} last={history[history.length - 1].mrr} className="text-inherit" />
                </Badge>
                <span>{formatMoney(history[history.length - 1].mrr)}</span>
              </div>
            </>
          )}
        </Card>

        <Card
          title="Activity"
          extra={
            <Button
              size="sm"
              variant="secondary"
              disabled={busy || !shown}
              onClick={async () => {
                if (!shown) return;
                setBusy(true);
                try {
                  await onLogContact(shown);
                } finally {
                  setBusy(false);
                }
              }}
            >
              <CalendarCheck />
              Log contact today
            </Button>
          }
        >
          <p className="mb-3 text-xs text-muted">
            Last contact <span className="font-mono text-foreground-2">{formatDate(shown?.last_contact)}</span>
          </p>
          {timeline === null ? (
            <Skeleton className="h-16 w-full" />
          ) : timeline.log.length === 0 ? (
            <p className="py-4 text-center text-sm text-muted">No activity yet. Edits and status changes will show up here.</p>
          ) : (
            <ol aria-label="Activity" className="flex flex-col gap-3">
              {timeline.log.map((e, i) => (
                <li key={i} className="flex gap-3" data-kind={e.kind}>
                  <span className={cn("mt-1.5 size-2 shrink-0 rounded-full", DOT[entryTone(e.kind)])} aria-hidden />
                  <div className="min-w-0 flex-1">
                    <div className="flex items-baseline justify-between gap-3">
                      <span className="text-sm text-foreground">{entryText(e)}</span>
                      <span className="shrink-0 text-2xs text-muted">{ageText(e.at, now)}</span>
                    </div>
                    {e.kind === "note" && e.text && (
                      <p className="mt-1 rounded-md bg-surface-2 px-2.5 py-1.5 text-xs whitespace-pre-wrap text-foreground-2 italic">
                        {e.text}
                      </p>
                    )}
                  </div>
                </li>
              ))}
            </ol>
          )}
        </Card>
      </div>
    </Sheet>
  );
}
