// The client object: one asynchronous method per host command, sending exactly the command's keys.
import { invoke } from "./bridge";
import type {
  BuildLog,
  ContentItem,
  Customer,
  Decision,
  FeatureRow,
  FocusItem,
  Interview,
  InterviewSummary,
  LaunchTask,
  MetricSnapshot,
  Pain,
  PainRow,
  ScheduleEvent,
} from "./records";

export type Row = Record<string, unknown>;
export type Payload = Record<string, unknown>;

export interface ChatMessage {
  role: "user" | "assistant";
  content: string;
}

export interface StatsSummary {
  waitlist: number;
  trial: number;
  paying: number;
  mrr: number;
}

export interface ActivityItem {
  kind: string;
  id: string;
  title: string;
  created_at: string;
}

export interface SearchHit {
  kind: "interview" | "pain" | "feature" | "customer" | "decision" | string;
  id: string;
  title: string;
  subtitle?: string | null;
}

export interface ScheduleRange {
  fromIso?: string | null;
  toIso?: string | null;
}

export interface CompleteRequest {
  system?: string | null;
  messages: ChatMessage[];
  model?: string | null;
}

export interface GithubIdentity {
  login: string;
  name: string | null;
  avatar_url: string | null;
  scopes: string[] | null;
  token_kind: string;
}

export interface UpdateInfo {
  current: string;
  latest: string;
  is_newer: boolean;
  download_url: string | null;
  notes: string | null;
}

/** The built-in update addresses, answered by the host (the one place they are configured). */
export interface UpdateSources {
  release_manifest_url: string;
  source_manifest_url: string;
  source_page_url: string;
}

export const db = {
  interviewsList: () => invoke<Interview[]>("interviews_list"),
  /** The list the interviews page shows: short columns, filtered in the store when `query` is given. */
  interviewsSummaries: (query?: string) =>
    invoke<InterviewSummary[]>("interviews_summaries", { query: query ?? null }),
  interviewsGet: (id: string) => invoke<Interview | null>("interviews_get", { id }),
  interviewsUpsert: (payload: Payload) => invoke<string>("interviews_upsert", { payload }),
  interviewsDelete: (id: string) => invoke<null>("interviews_delete", { id }),
  painsList: () => invoke<PainRow[]>("pains_list"),
  painsUpsert: (payload: Payload) => invoke<string>("pains_upsert", { payload }),
  painsDelete: (id: string) => invoke<null>("pains_delete", { id }),
  painsLinkInterview: (painId: string, interviewId: string) =>
    invoke<null>("pains_link_interview", { painId, interviewId }),
  painsUnlinkInterview: (painId: string, interviewId: string) =>
    invoke<null>("pains_unlink_interview", { painId, interviewId }),
  painsInterviews: (painId: string) => invoke<Interview[]>("pains_interviews", { painId }),
  featuresList: () => invoke<FeatureRow[]>("features_list"),
  featuresUpsert: (payload: Payload) => invoke<string>("features_upsert", { payload }),
  featuresDelete: (id: string) => invoke<null>("features_delete", { id }),
  featuresLinkPain: (featureId: string, painId: string) =>
    invoke<null>("features_link_pain", { featureId, painId }),
  featuresPains: (featureId: string) => invoke<Pain[]>("features_pains", { featureId }),
  buildLogsList: () => invoke<BuildLog[]>("build_logs_list"),
  buildLogsGetByDate: (date: string) => invoke<BuildLog | null>("build_logs_get_by_date", { date }),
  buildLogsUpsert: (payload: Payload) => invoke<string>("build_logs_upsert", { payload }),
  customersList: () => invoke<Customer[]>("customers_list"),
  customersUpsert: (payload: Payload) => invoke<string>("customers_upsert", { payload }),
  customersDelete: (id: string) => invoke<null>("customers_delete", { id }),
  decisionsList: () => invoke<Decision[]>("decisions_list"),
  decisionsUpsert: (payload: Payload) => invoke<string>("decisions_upsert", { payload }),
  decisionsDelete: (id: string) => invoke<null>("decisions_delete", { id }),
  metricsList: () => invoke<MetricSnapshot[]>("metrics_list"),
  metricsUpsert: (payload: Payload) => invoke<string>("metrics_upsert", { payload }),
  launchTasksList: () => invoke<LaunchTask[]>("launch_tasks_list"),
  launchTasksUpsert: (payload: Payload) => invoke<string>("launch_tasks_upsert", { payload }),
  launchTasksDelete: (id: string) => invoke<null>("launch_tasks_delete", { id }),
  contentList: () => invoke<ContentItem[]>("content_list"),
  contentUpsert: (payload: Payload) => invoke<string>("content_upsert", { payload }),
  contentDelete: (id: string) => invoke<null>("content_delete", { id }),
  focusList: (date: string) => invoke<FocusItem[]>("focus_list", { date }),
  focusUpsert: (payload: Payload) => invoke<string>("focus_upsert", { payload }),
  focusDelete: (id: string) => invoke<null>("focus_delete", { id }),
  settingGet: (key: string) => invoke<string | null>("setting_get", { key }),
  settingSet: (key: string, value: string) => invoke<null>("setting_set", { key, value }),
  statsSummary: () => invoke<StatsSummary>("stats_summary"),
  // The default lives here, not in the host: only a missing limit becomes 5.
  recentActivity: (limit?: number) =>
    invoke<ActivityItem[]>("recent_activity", { limit: limit === undefined ? 5 : limit }),
  searchAll: (query: string) => invoke<SearchHit[]>("search_all", { query }),
  githubPatGet: () => invoke<string | null>("github_pat_get"),
  githubPatSet: (value: string) => invoke<null>("github_pat_set", { value }),
  githubPatHas: () => invoke<boolean>("github_pat_has"),
  githubPatValidate: (value: string) => invoke<GithubIdentity>("github_pat_validate", { value }),
  dbPath: () => invoke<string>("db_path_str"),
  dbExport: (target: string) => invoke<null>("db_export", { target }),
  dbImport: (source: string) => invoke<null>("db_import", { source }),
  dbReset: () => invoke<null>("db_reset"),
  appVersion: () => invoke<string>("app_version"),
  systemUsername: () => invoke<string>("system_username"),
  scheduleList: (range?: ScheduleRange | null) =>
    invoke<ScheduleEvent[]>("schedule_list", { fromIso: range?.fromIso ?? null, toIso: range?.toIso ?? null }),
  scheduleUpsert: (payload: Payload) => invoke<string>("schedule_upsert", { payload }),
  scheduleDelete: (id: string) => invoke<null>("schedule_delete", { id }),
  scheduleMarkFired: (id: string, firedAtIso: string) =>
    invoke<null>("schedule_mark_fired", { id, firedAtIso }),
  updateCheck: (url: string) => invoke<UpdateInfo>("update_check", { url }),
  updateSources: () => invoke<UpdateSources>("update_sources"),
  anthropicKeyHas: () => invoke<boolean>("anthropic_key_has"),
  anthropicKeySet: (value: string) => invoke<null>("anthropic_key_set", { value }),
  anthropicKeyValidate: (value: string) => invoke<true>("anthropic_key_validate", { value }),
  anthropicComplete: (req: CompleteRequest) =>
    invoke<string>("anthropic_complete", {
      system: req.system ?? null,
      messages: req.messages,
      model: req.model ?? null,
    }),
};

export type Db = typeof db;
