// The Today dashboard: greeting, pipeline numbers, the day's focus, what's next, recent records and the briefing.
import { Sparkles } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { Link } from "react-router-dom";
import { toast } from "sonner";
import { BusyButton } from "@/components/ui/BusyButton";
import { Page } from "@/components/ui/Page";
import { runBriefing } from "@/lib/aiActions";
import { cn } from "@/lib/cn";
import { db, type ActivityItem, type StatsSummary } from "@/lib/db";
import { formatMoney, greeting, longDate, todayIso } from "@/lib/format";
import { useNewRecord } from "@/lib/hooks";
import { useHostData } from "@/lib/hostData";
import type { FocusItem, ScheduleEvent } from "@/lib/records";
import { getSetting } from "@/lib/settings";
import { ActivityCard } from "./ActivityCard";
import { BriefingCard } from "./BriefingCard";
import { FocusCard } from "./FocusCard";
import { NextCard } from "./NextCard";
import { scheduleWindow } from "./today";

const REFRESH_MS = 30_000;

interface TodayData {
  focus: FocusItem[];
  stats: StatsSummary;
  activity: ActivityItem[];
  events: ScheduleEvent[];
  briefing: string;
  briefingAt: string;
}

async function loadToday(): Promise<TodayData> {
  // Today is taken afresh at every load, so the focus list follows the clock past midnight.
  const today = todayIso();
  const [focus, stats, activity, events] = await Promise.all([
    db.focusList(today),
    db.statsSummary(),
    db.recentActivity(5),
    db.scheduleList(scheduleWindow(new Date())).catch(() => [] as ScheduleEvent[]),
  ]);
  const [briefing, briefingAt] = await Promise.all([getSetting("daily_briefing"), getSetting("daily_briefing_at")]);
  return { focus, stats, activity, events, briefing, briefingAt };
}

async function loadName(): Promise<string> {
  const name = await getSetting("profile_name").catch(() => "");
  if (name) return name;
  return db.systemUsername().catch(() => "");
}

export default function TodayPage() {
  const data = useHostData(loadToday);
  const { setData } = data;
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  const focusInput = useRef<HTMLInputElement>(null);

  useEffect(() => {
    let live = true;
    void loadName().then((n) => live && setName(n));
    return () => {
      live = false;
    };
  }, []);

  // The first load's failure is told once; the cards stay on zeros and empty states.
  const firstError = data.data === undefined ? data.error : null;
  useEffect(() => {
    if (firstError) toast.error(`Load failed: ${firstError}`);
  }, [firstError]);

  // The quiet refresh: failures are ignored, the last good data stays.
  useEffect(() => {
    const timer = window.setInterval(() => {
      loadToday().then(setData, () => {});
    }, REFRESH_MS);
    return () => window.clearInterval(timer);
  }, [setData]);

  useNewRecord(() => focusInput.current?.focus());

  const generate = async () => {
    if (busy) return;
    setBusy(true);
    try {
      const done = await runBriefing((data.data?.focus ?? []).map((f) => f.task));
      if (done && data.data) setData({ ...data.data, briefing: done.text, briefingAt: done.at });
      else if (done) await data.reload();
    } finally {
      setBusy(false);
    }
  };

  const d = data.data;
  const stats = d?.stats;
  // Before the first answer the cards read as empty, not as loading, once the load has failed.
  const failed = d === undefined && data.error !== null;
  const now = new Date();

  return (
    <Page
      width="wide"
      title={`${greeting(now)}, ${name || "friend"}`}
      subtitle={<span className="font-mono">{longDate(now)}</span>}
      actions={
        <BusyButton variant="accent" busy={busy} busyLabel="Generating…" icon={<Sparkles />} onClick={() => void generate()}>
          Generate briefing
        </BusyButton>
      }
    >
      <div className="grid grid-cols-4 gap-4">
        <StatCard label="Waitlist" value={String(stats?.waitlist ?? 0)} to="/customers?stage=waitlist" />
        <StatCard label="Trial" value={String(stats?.trial ?? 0)} to="/customers?stage=trial" />
        <StatCard label="Paying" value={String(stats?.paying ?? 0)} to="/customers?stage=paying" />
        <StatCard label="MRR" value={formatMoney(stats?.mrr)} to="/results" accent />
      </div>

      <div className="mt-4 grid grid-cols-3 gap-4">
        <FocusCard
          ref={focusInput}
          items={failed ? [] : d?.focus}
          reload={data.reload}
          className="min-h-60"
        />
        <NextCard events={failed ? [] : d?.events} now={now} className="min-h-60" />
        <ActivityCard items={failed ? [] : d?.activity} className="min-h-60" />
        <BriefingCard
          text={failed ? "" : d?.briefing}
          at={d?.briefingAt ?? ""}
          busy={busy}
          onGenerate={() => void generate()}
        />
      </div>
    </Page>
  );
}

function StatCard({ label, value, to, accent }: { label: string; value: string; to: string; accent?: boolean }) {
  return (
    <Link
      to={to}
      data-testid={`stat-${label.toLowerCase()}`}
      className={cn(
        "group rounded-xl border bg-surface px-4 py-3.5 transition-colors hover:bg-surface-2",
        accent ? "border-accent/40 bg-accent-soft hover:bg-accent-soft" : "border-border",
      )}
    >
      <p className="text-2xs font-semibold tracking-[0.08em] text-muted uppercase">{label}</p>
      <p className={cn("mt-1.5 font-mono text-3xl font-semibold tabular-nums", accent ? "text-accent" : "text-foreground")}>
        {value}
      </p>
    </Link>
  );
}
