// Loading and saving for the results page: snapshots, the live summary and the goals together.
import { toast } from "sonner";
import { db, type StatsSummary } from "@/lib/db";
import { failureText } from "@/lib/errors";
import { saveThen, useHostData } from "@/lib/hostData";
import type { MetricSnapshot } from "@/lib/records";
import { getSetting, setSetting, type ResultsGoals } from "@/lib/settings";
import type { SnapshotPayload } from "./snapshotForm";

export interface ResultsData {
  snapshots: MetricSnapshot[];
  summary: StatsSummary;
  goals: ResultsGoals;
}

const NO_GOALS: ResultsGoals = { mrr: 0, paying: 0 };

export function useResultsData() {
  const state = useHostData<ResultsData>(async () => {
    const [snapshots, summary, goals] = await Promise.all([db.metricsList(), db.statsSummary(), getSetting("results_goals")]);
    return { snapshots, summary, goals };
  });
  const { data, setData, reload } = state;

  const saveSnapshot = (payload: SnapshotPayload) =>
    saveThen(() => db.metricsUpsert({ ...payload }), { label: "metric", reload });

  /** Shows the goals at once; a failed write puts the old ones back and keeps the dialog open. */
  const saveGoals = async (goals: ResultsGoals): Promise<boolean> => {
    const before = data?.goals;
    if (data) setData((cur) => ({ ...cur!, goals }));
    try {
      await setSetting("results_goals", goals);
    } catch (e) {
      if (before) setData((cur) => ({ ...cur!, goals: before }));
      toast.error(failureText(e));
      return false;
    }
    toast.success("Goals saved");
    if (!data) void reload();
    return true;
  };

  return {
    state,
    snapshots: data?.snapshots ?? [],
    /** Null until the first load succeeds: the page then reads as for a new user. */
    summary: data?.summary ?? null,
    goals: data?.goals ?? NO_GOALS,
    saveSnapshot,
    saveGoals,
  };
}
