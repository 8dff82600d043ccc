// The client object: every method sends its command name with exactly its argument keys.
import { beforeEach, describe, expect, it } from "vitest";
import { db } from "./db";
import { installFakeBridge, type Call } from "./testBridge";

let calls: Call[];
beforeEach(() => {
  calls = installFakeBridge();
});

const P = { name: "x" };
const msgs = [{ role: "user" as const, content: "hi" }];

// [method, invocation, command, args sent]
const TABLE: [string, () => Promise<unknown>, string, Record<string, unknown>][] = [
  ["interviewsList", () => db.interviewsList(), "interviews_list", {}],
  ["interviewsGet", () => db.interviewsGet("i1"), "interviews_get", { id: "i1" }],
  ["interviewsUpsert", () => db.interviewsUpsert(P), "interviews_upsert", { payload: P }],
  ["interviewsDelete", () => db.interviewsDelete("i1"), "interviews_delete", { id: "i1" }],
  ["painsList", () => db.painsList(), "pains_list", {}],
  ["painsUpsert", () => db.painsUpsert(P), "pains_upsert", { payload: P }],
  ["painsDelete", () => db.painsDelete("p1"), "pains_delete", { id: "p1" }],
  ["painsLinkInterview", () => db.painsLinkInterview("p1", "i1"), "pains_link_interview", { painId: "p1", interviewId: "i1" }],
  ["painsUnlinkInterview", () => db.painsUnlinkInterview("p1", "i1"), "pains_unlink_interview", { painId: "p1", interviewId: "i1" }],
  ["painsInterviews", () => db.painsInterviews("p1"), "pains_interviews", { painId: "p1" }],
  ["featuresList", () => db.featuresList(), "features_list", {}],
  ["featuresUpsert", () => db.featuresUpsert(P), "features_upsert", { payload: P }],
  ["featuresDelete", () => db.featuresDelete("f1"), "features_delete", { id: "f1" }],
  ["featuresLinkPain", () => db.featuresLinkPain("f1", "p1"), "features_link_pain", { featureId: "f1", painId: "p1" }],
  ["featuresPains", () => db.featuresPains("f1"), "features_pains", { featureId: "f1" }],
  ["buildLogsList", () => db.buildLogsList(), "build_logs_list", {}],
  ["buildLogsGetByDate", () => db.buildLogsGetByDate("2025-03-05"), "build_logs_get_by_date", { date: "2025-03-05" }],
  ["buildLogsUpsert", () => db.buildLogsUpsert({ date: "2025-03-05" }), "build_logs_upsert", { payload: { date: "2025-03-05" } }],
  ["customersList", () => db.customersList(), "customers_list", {}],
  ["customersUpsert", () => db.customersUpsert(P), "customers_upsert", { payload: P }],
  ["customersDelete", () => db.customersDelete("c1"), "customers_delete", { id: "c1" }],
  ["decisionsList", () => db.decisionsList(), "decisions_list", {}],
  ["decisionsUpsert", () => db.decisionsUpsert(P), "decisions_upsert", { payload: P }],
  ["decisionsDelete", () => db.decisionsDelete("d1"), "decisions_delete", { id: "d1" }],
  ["metricsList", () => db.metricsList(), "metrics_list", {}],
  ["metricsUpsert", () => db.metricsUpsert({ date: "2025-03-05" }), "metrics_upsert", { payload: { date: "2025-03-05" } }],
  ["launchTasksList", () => db.launchTasksList(), "launch_tasks_list", {}],
  ["launchTasksUpsert", () => db.launchTasksUpsert(P), "launch_tasks_upsert", { payload: P }],
  ["launchTasksDelete", () => db.launchTasksDelete("l1"), "launch_tasks_delete", { id: "l1" }],
  ["contentList", () => db.contentList(), "content_list", {}],
  ["contentUpsert", () => db.contentUpsert(P), "content_upsert", { payload: P }],
  ["contentDelete", () => db.contentDelete("c1"), "content_delete", { id: "c1" }],
  ["focusList", () => db.focusList("2025-03-05"), "focus_list", { date: "2025-03-05" }],
  ["focusUpsert", () => db.focusUpsert(P), "focus_upsert", { payload: P }],
  ["focusDelete", () => db.focusDelete("f1"), "focus_delete", { id: "f1" }],
  ["settingGet", () => db.settingGet("profile_name"), "setting_get", { key: "profile_name" }],
  ["settingSet", () => db.settingSet("profile_name", "Mira"), "setting_set", { key: "profile_name", value: "Mira" }],
  ["statsSummary", () => db.statsSummary(), "stats_summary", {}],
  ["recentActivity default", () => db.recentActivity(), "recent_activity", { limit: 5 }],
  ["recentActivity 12", () => db.recentActivity(12), "recent_activity", { limit: 12 }],
  ["recentActivity 0", () => db.recentActivity(0), "recent_activity", { limit: 0 }],
  ["searchAll", () => db.searchAll("acme"), "search_all", { query: "acme" }],
  ["githubPatGet", () => db.githubPatGet(), "github_pat_get", {}],
  ["githubPatSet", () => db.githubPatSet("t"), "github_pat_set", { value: "t" }],
  ["githubPatHas", () => db.githubPatHas(), "github_pat_has", {}],
  ["githubPatValidate", () => db.githubPatValidate("t"), "github_pat_validate", { value: "t" }],
  ["dbPath", () => db.dbPath(), "db_path_str", {}],
  ["dbExport", () => db.dbExport("/tmp/x.db"), "db_export", { target: "/tmp/x.db" }],
  ["dbImport", () => db.dbImport("/tmp/x.db"), "db_import", { source: "/tmp/x.db" }],
  ["dbReset", () => db.dbReset(), "db_reset", {}],
  ["appVersion", () => db.appVersion(), "app_version", {}],
  ["systemUsername", () => db.systemUsername(), "system_username", {}],
  ["scheduleList no range", () => db.scheduleList(), "schedule_list", { fromIso: null, toIso: null }],
  ["scheduleList from only", () => db.scheduleList({ fromIso: "2025-03-01T00:00:00Z" }), "schedule_list", { fromIso: "2025-03-01T00:00:00Z", toIso: null }],
  ["scheduleList both", () => db.scheduleList({ fromIso: "a", toIso: "b" }), "schedule_list", { fromIso: "a", toIso: "b" }],
  ["scheduleUpsert", () => db.scheduleUpsert(P), "schedule_upsert", { payload: P }],
  ["scheduleDelete", () => db.scheduleDelete("s1"), "schedule_delete", { id: "s1" }],
  ["scheduleMarkFired", () => db.scheduleMarkFired("s1", "2025-03-05T09:00:00Z"), "schedule_mark_fired", { id: "s1", firedAtIso: "2025-03-05T09:00:00Z" }],
  ["updateCheck", () => db.updateCheck("http://127.0.0.1/updates.json"), "update_check", { url: "http://127.0.0.1/updates.json" }],
  ["anthropicKeyHas", () => db.anthropicKeyHas(), "anthropic_key_has", {}],
  ["anthropicKeySet", () => db.anthropicKeySet("k"), "anthropic_key_set", { value: "k" }],
  ["anthropicKeyValidate", () => db.anthropicKeyValidate("k"), "anthropic_key_validate", { value: "k" }],
  ["anthropicComplete defaults", () => db.anthropicComplete({ messages: msgs }), "anthropic_complete", { system: null, messages: msgs, model: null }],
  ["anthropicComplete full", () => db.anthropicComplete({ system: "s", messages: msgs, model: "m" }), "anthropic_complete", { system: "s", messages: msgs, model: "m" }],
];

describe("db", () => {
  it.each(TABLE)("%s", async (_name, run, cmd, args) => {
    await run();
    expect(calls).toEqual([{ cmd, args }]);
  });

  it("lists the methods in the table's order", () => {
    const names = [...new Set(TABLE.map((r) => r[0].split(" ")[0]))];
    expect(Object.keys(db)).toEqual(names);
  });

  it("covers all 59 commands", () => {
    expect(new Set(TABLE.map((r) => r[2])).size).toBe(59);
    expect(Object.keys(db)).toHaveLength(59);
  });

  it("passes the host's error text through unchanged", async () => {
    installFakeBridge(() => new Error("database error: UNIQUE constraint failed: build_logs.date"));
    await expect(db.buildLogsUpsert({ date: "2025-03-05" })).rejects.toBe(
      "database error: UNIQUE constraint failed: build_logs.date",
    );
  });
});
