// One type per local table as the host answers it, and lenient readers/writers for the *_json columns.
import { parseStructured, type StructuredLog } from "./aiPrompts";

/** Store timestamps the host stamps on every record; never sent by a page. */
export type Stamps = { created_at: string; updated_at: string };
/** Soft-deleted tables also carry the deletion stamp (null while live). */
export type SoftStamps = Stamps & { deleted_at: string | null };

export type Interview = SoftStamps & {
  id: string;
  agent_name: string;
  brokerage: string | null;
  years_experience: number | null;
  date: string | null;
  raw_transcript: string | null;
  status: string;
  extracted_pains_json: string | null;
  tools_used_json: string | null;
  willingness_to_pay: number | null;
  notable_quotes_json: string | null;
  notes: string | null;
};

/** One row of the interviews list: the columns it shows, and the count of extracted pains. */
export type InterviewSummary = Pick<Interview, "id" | "agent_name" | "brokerage" | "date" | "status"> & {
  pain_count: number;
};

export type Pain = SoftStamps & {
  id: string;
  description: string;
  frequency_count: number;
  priority: number;
  notes: string | null;
};
/** A row of `painsList`: the pain with its link counts. */
export type PainRow = Pain & { link_count: number; feature_count: number };

export type Feature = SoftStamps & {
  id: string;
  name: string;
  description: string | null;
  status: string;
  priority: number;
  effort_estimate: string | null;
  effort_actual: string | null;
  notes: string | null;
  order_index: number;
};
/** A row of `featuresList`: the feature with the number of linked pains. */
export type FeatureRow = Feature & { pain_count: number };

export type BuildLog = Stamps & {
  id: string;
  date: string;
  raw_content: string | null;
  structured_content_json: string | null;
};

export type Customer = SoftStamps & {
  id: string;
  name: string;
  email: string | null;
  company: string | null;
  stage: string;
  plan: string | null;
  mrr: number;
  health: string;
  last_contact: string | null;
  notes: string | null;
};

export type Decision = SoftStamps & {
  id: string;
  date: string;
  summary: string;
  reasoning: string | null;
  tags_json: string | null;
  related_ids_json: string | null;
};

export type MetricSnapshot = {
  id: string;
  date: string;
  mrr: number;
  paying_customers: number;
  trial_customers: number;
  waitlist_count: number;
  created_at: string;
};

export type LaunchTask = Stamps & {
  id: string;
  category: string;
  task: string;
  status: string;
  due_date: string | null;
  notes: string | null;
  order_index: number;
};

export type ContentItem = Stamps & {
  id: string;
  date: string | null;
  platform: string;
  title: string;
  status: string;
  link: string | null;
  notes: string | null;
};

export type FocusItem = Stamps & {
  id: string;
  date: string;
  task: string;
  completed: number;
  order_index: number;
};

export type ScheduleEvent = Stamps & {
  id: string;
  title: string;
  description: string | null;
  kind: string;
  color: string | null;
  start_iso: string;
  end_iso: string | null;
  all_day: number;
  recurrence: string;
  notify_before_min: number;
  full_screen: number;
  os_notify: number;
  last_fired_iso: string | null;
};

export type SettingRow = { key: string; value: string | null };
export type PainInterviewLink = { pain_id: string; interview_id: string };
export type FeaturePainLink = { feature_id: string; pain_id: string };

/**
 * What an upsert may send for a record: any writable column, plus `id` to change an existing
 * one. Link counts and store stamps are left out; the host ignores or refuses them anyway.
 */
export type Draft<T> = Partial<Omit<T, "created_at" | "updated_at" | "deleted_at" | "link_count" | "feature_count" | "pain_count">>;

// ---- JSON-in-text columns -------------------------------------------------------------------

/** Parses JSON text; anything unreadable (not text, blank, broken) gives undefined. */
export function readJson(text: unknown): unknown {
  if (typeof text !== "string" || text.trim() === "") return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

/** A decoded list of texts: non-lists give [], non-text items are dropped. */
export function asTextList(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : [];
}

/** A decoded object: arrays, scalars and null give {}. */
export function asObject(value: unknown): Record<string, unknown> {
  return value !== null && typeof value === "object" && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : {};
}

/** A JSON list of texts; non-lists read as [], non-text items are dropped. */
export const readTextList = (text: unknown): string[] => asTextList(readJson(text));

/** Any JSON list; non-lists read as []. */
export function readList(text: unknown): unknown[] {
  const value = readJson(text);
  return Array.isArray(value) ? value : [];
}

/** A JSON object; arrays, scalars and broken text read as {}. */
export const readObject = (text: unknown): Record<string, unknown> => asObject(readJson(text));

/** The text a JSON column stores for a value. */
export function toJsonText(value: unknown): string {
  return JSON.stringify(value ?? null);
}

export const interviewPains = (i: Pick<Interview, "extracted_pains_json">) => readTextList(i.extracted_pains_json);
export const interviewTools = (i: Pick<Interview, "tools_used_json">) => readTextList(i.tools_used_json);
export const interviewQuotes = (i: Pick<Interview, "notable_quotes_json">) => readTextList(i.notable_quotes_json);
export const decisionTags = (d: Pick<Decision, "tags_json">) => readTextList(d.tags_json);
export const decisionRelatedIds = (d: Pick<Decision, "related_ids_json">) => readTextList(d.related_ids_json);

/** The assistant's summary of a build log; null when none is stored or it is unreadable. */
export function buildLogStructured(log: Pick<BuildLog, "structured_content_json">): StructuredLog | null {
  return parseStructured(log.structured_content_json);
}

/** Yes/no columns are stored as 0/1. */
export const isOn = (flag: number | boolean | null | undefined): boolean => Boolean(flag);
export const flag = (on: boolean): 0 | 1 => (on ? 1 : 0);
