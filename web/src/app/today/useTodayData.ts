// Loading the dashboard (on open, after changes, every 30 seconds) and writing the briefing.
import { useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { runBriefing } from "@/lib/aiActions";
import { db, type ActivityItem, type StatsSummary } from "@/lib/db";
import { todayIso } from "@/lib/format";
import { useHostData } from "@/lib/hostData";
import type { FocusItem, ScheduleEvent } from "@/lib/records";
import { getSetting } from "@/lib/settings";
import { clockView, scheduleWindow } from "./today";

const REFRESH_MS = 30_000;

export interface TodayData {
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

function sameAnswer(shown: TodayData | undefined, next: TodayData): boolean {
  return shown !== undefined && JSON.stringify(shown) === JSON.stringify(next);
}

/** The profile name, else the system user name, else "". */
async function loadName(): Promise<string> {
  const name = await getSetting("profile_name").catch(() => "");
  if (name) return name;
  return db.systemUsername().catch(() => "");
}

export function useTodayData() {
  const data = useHostData(loadToday);
  const { setData, reload } = data;
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  // The moment the page is drawn for. It moves on with the refresh, but only when the time alone
  // changes what is shown (an event passes, the greeting turns), so an idle dashboard draws nothing.
  const [now, setNow] = useState(() => new Date());
  const shownEvents = useRef<ScheduleEvent[]>([]);
  shownEvents.current = data.data?.events ?? [];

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

  // The quiet refresh: failures are ignored, the last good data stays, and an answer equal to what
  // is shown keeps the shown data, so an unchanged dashboard is not rendered (or painted) again.
  useEffect(() => {
    const timer = window.setInterval(() => {
      const at = new Date();
      const moveClock = (events: ScheduleEvent[]) =>
        setNow((cur) => (clockView(events, cur) === clockView(events, at) ? cur : at));
      loadToday().then(
        (next) => {
          setData((shown) => (sameAnswer(shown, next) ? (shown as TodayData) : next));
          moveClock(next.events);
        },
        () => moveClock(shownEvents.current),
      );
    }, REFRESH_MS);
    return () => window.clearInterval(timer);
  }, [setData]);

  const generate = async () => {
    if (busy) return;
    setBusy(true);
    try {
      // Asked before the first load is in: read today's tasks rather than send none.
      const focus = data.data?.focus ?? (await db.focusList(todayIso()).catch(() => []));
      const done = await runBriefing(focus.map((f) => f.task));
      // Onto what is shown now: the page may have reloaded (a focus task added) while the reply was on its way.
      if (done && data.data) setData((cur) => ({ ...(cur ?? data.data!), briefing: done.text, briefingAt: done.at }));
      else if (done) await reload();
    } finally {
      setBusy(false);
    }
  };

  // Before the first answer the cards read as empty, not as loading, once the load has failed.
  const failed = data.data === undefined && data.error !== null;
  return { data: data.data, failed, reload, name, busy, generate, now };
}
