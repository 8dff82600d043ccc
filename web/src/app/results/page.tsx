// The results page: where the business stands in plain words, the goals, the four figures with
// their trends, the revenue and funnel charts, and the form that records one day's numbers.
import { Plus, RotateCw, Target, X } from "lucide-react";
import { useMemo, useState } from "react";
import { Button } from "@/components/ui/Button";
import { Page } from "@/components/ui/Page";
import { useNewRecord } from "@/lib/hooks";
import { FunnelChart, RevenueChart } from "./Charts";
import { ExplainDialog } from "./ExplainDialog";
import type { ExplainKey } from "./explanations";
import { FigureCards } from "./FigureCards";
import { chartRows } from "./geometry";
import { GoalBars } from "./GoalBars";
import { GoalsDialog } from "./GoalsDialog";
import { SnapshotForm } from "./SnapshotForm";
import { Headline, NextStep, StandingSkeleton } from "./Standing";
import { headline, nextStep, trendsOf } from "./standing";
import { useResultsData } from "./useResultsData";

export default function ResultsPage() {
  const { state, snapshots, summary, goals, saveSnapshot, saveGoals } = useResultsData();
  const [formOpen, setFormOpen] = useState(false);
  const [focusSignal, setFocusSignal] = useState(0);
  const [goalsOpen, setGoalsOpen] = useState(false);
  const [explain, setExplain] = useState<ExplainKey | null>(null);

  const trends = useMemo(() => trendsOf(snapshots), [snapshots]);
  const rows = useMemo(() => chartRows(snapshots), [snapshots]);
  const taken = useMemo(() => new Set(snapshots.map((s) => s.date)), [snapshots]);
  const { lead, second } = headline(summary, trends);
  const step = nextStep(summary, trends, goals);

  const loaded = state.data !== undefined;
  // Until the first answer (or failure) the page holds its shape with stand-ins.
  const waiting = !loaded && state.error === null;
  // With nothing recorded the form stays open: it is the way in.
  const first = snapshots.length === 0;

  const openForm = () => {
    setFormOpen(true);
    setFocusSignal((n) => n + 1);
  };
  useNewRecord(openForm);

  const actions = (
    <>
      <Button variant="secondary" onClick={() => setGoalsOpen(true)}>
        <Target />
        Goals
      </Button>
      {!first && !waiting && (
        <Button variant="accent" onClick={() => (formOpen ? setFormOpen(false) : openForm())} aria-expanded={formOpen}>
          {formOpen ? <X /> : <Plus />}
          {formOpen ? "Close" : "New snapshot"}
        </Button>
      )}
    </>
  );

  return (
    <Page title="Results" subtitle="Plain-language view of where the business stands today." actions={actions}>
      <div className="flex flex-col gap-4">
        {state.error && !loaded && (
          <div role="alert" className="flex items-center justify-between gap-3 rounded-xl border border-danger/40 bg-surface px-4 py-2.5 text-sm text-danger">
            <span className="min-w-0 truncate">Load failed: {state.error}</span>
            <Button variant="ghost" size="sm" onClick={() => void state.reload()} disabled={state.loading}>
              <RotateCw />
              Retry
            </Button>
          </div>
        )}
        {waiting ? (
          <StandingSkeleton />
        ) : (
          <>
            <Headline lead={lead} second={second} onHelp={() => setExplain("snapshot")} />
            {step && <NextStep text={step} />}
            <GoalBars goals={goals} mrr={summary?.mrr ?? 0} paying={summary?.paying ?? 0} />
            <FigureCards summary={summary} trends={trends} onExplain={setExplain} />
          </>
        )}
        {rows.length > 0 && (
          <div className="grid grid-cols-2 gap-3">
            <RevenueChart rows={rows} onHelp={() => setExplain("trend")} />
            <FunnelChart rows={rows} />
          </div>
        )}
        <SnapshotForm
          open={!waiting && (formOpen || first)}
          first={first}
          taken={taken}
          focusSignal={focusSignal}
          onClose={() => setFormOpen(false)}
          onSave={saveSnapshot}
        />
      </div>
      <GoalsDialog open={goalsOpen} onOpenChange={setGoalsOpen} goals={goals} onSave={saveGoals} />
      <ExplainDialog which={explain} onClose={() => setExplain(null)} />
    </Page>
  );
}
