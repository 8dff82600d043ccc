// Prompt texts and reply normalisers of the six page actions, as pure functions.
import type { Row } from "./db";

const FENCE = "```";

function text(v: unknown): string {
  return v === undefined || v === null ? "" : String(v);
}

// ---- Interview extraction -------------------------------------------------------------------

export function extractionPrompt(interview: Row): string {
  return [
    "Extract structured data from this customer interview transcript.",
    "",
    `Agent: ${text(interview.agent_name)}`,
    `Brokerage: ${text(interview.brokerage) || "—"}`,
    `Date: ${text(interview.date) || "—"}`,
    "",
    "Transcript:",
    text(interview.raw_transcript),
    "",
    "Reply with ONLY a single JSON code block:",
    FENCE + "json",
    "{",
    '  "pains": ["specific pain 1"],',
    '  "tools_used": ["tool"],',
    '  "willingness_to_pay": null,',
    '  "notable_quotes": ["exact quote"],',
    '  "years_experience": null',
    "}",
    FENCE,
  ].join("\n");
}

function field(reply: unknown, key: string): unknown {
  return reply && typeof reply === "object" && !Array.isArray(reply)
    ? (reply as Record<string, unknown>)[key]
    : undefined;
}

/**
 * The interviews_upsert payload written from an extraction reply. Without years in the reply the
 * column is left out, so the host keeps its current value (an edit saved while the reply was on
 * its way included).
 */
export function extractionPayload(interview: Row, reply: unknown): Row {
  const years = field(reply, "years_experience");
  return {
    id: interview.id,
    extracted_pains_json: JSON.stringify(field(reply, "pains") ?? []),
    tools_used_json: JSON.stringify(field(reply, "tools_used") ?? []),
    willingness_to_pay: field(reply, "willingness_to_pay") ?? null,
    notable_quotes_json: JSON.stringify(field(reply, "notable_quotes") ?? []),
    ...(years === undefined || years === null ? {} : { years_experience: years }),
    status: "processed",
  };
}

/**
 * The extracted pains to merge, trimmed, blanks dropped; null when "pains" is not a list. Items that
 * are not texts are dropped as the panel and the list's count drop them, so an object in the reply
 * never becomes a pain named "[object Object]".
 */
export function extractedPains(reply: unknown): string[] | null {
  const pains = field(reply, "pains");
  if (!Array.isArray(pains)) return null;
  return pains.flatMap((p) => (typeof p === "string" && p.trim() !== "" ? [p.trim()] : []));
}

/** The existing pain with the same wording, ignoring case. */
export function matchPain(existing: Row[], description: string): Row | undefined {
  const wanted = description.toLowerCase();
  return existing.find((p) => text(p.description).toLowerCase() === wanted);
}

// ---- Daily briefing -------------------------------------------------------------------------

export interface BriefingInput {
  date: string;
  focus: string[];
  log: Row | null;
  pains: Row[];
  features: Row[];
}

/** Counts per feature status, keys in order of first appearance. */
export function featurePipeline(features: Row[]): Record<string, number> {
  const counts: Record<string, number> = {};
  for (const f of features) {
    const status = text(f.status);
    counts[status] = (counts[status] ?? 0) + 1;
  }
  return counts;
}

export function briefingPrompt(input: BriefingInput): string {
  const focus = input.focus.length ? input.focus.join("\n- ") : "(none)";
  const raw = input.log?.raw_content;
  const log = raw === undefined || raw === null ? "(none)" : String(raw);
  const pains = input.pains.slice(0, 6).map((p) => text(p.description));
  return [
    `Date: ${input.date}`,
    "Today's focus:",
    `- ${focus}`,
    "",
    "Yesterday's build log:",
    log,
    "",
    `Top pain themes: ${pains.length ? pains.join("; ") : "(none)"}`,
    `Feature pipeline: ${JSON.stringify(featurePipeline(input.features))}`,
    "",
    "Write a tight 5-sentence briefing covering: yesterday's momentum, the most important thing to focus on today, one risk, one opportunity, one metric to watch. Plain text only. No preamble.",
  ].join("\n");
}

// ---- Feature prioritisation -----------------------------------------------------------------

export function prioritizePrompt(features: Row[], pains: Row[]): string {
  const featureLines = features.map(
    (f) => `- ${text(f.id)} | ${text(f.name)} | ${text(f.description)} | linked_pains=${text(f.pain_count ?? 0)}`,
  );
  const painLines = pains
    .slice(0, 15)
    .map((p) => `- ${text(p.id)} | freq=${text(p.frequency_count)} | ${text(p.description)}`);
  return [
    "Recommend a priority ordering for these features.",
    "Weight pain frequency and linked pain count. Keep reasons tight.",
    "",
    "Features:",
    featureLines.join("\n"),
    "",
    "Top pains:",
    painLines.join("\n"),
    "",
    "Reply with ONLY a JSON code block:",
    FENCE + "json",
    "{",
    '  "ranking": [',
    '    { "feature_id": "...", "rank": 1, "reason": "..." }',
    "  ]",
    "}",
    FENCE,
  ].join("\n");
}

export interface RankingEntry {
  feature_id: unknown;
  rank: unknown;
  reason?: unknown;
}

/** The "ranking" list of a prioritisation reply; fails before anything is written when it is missing. */
export function rankingFromReply(reply: unknown): RankingEntry[] {
  const ranking = field(reply, "ranking");
  if (!Array.isArray(ranking)) throw new Error("AI reply has no ranking list");
  return ranking.map((r) => ({
    feature_id: field(r, "feature_id"),
    rank: field(r, "rank"),
    reason: field(r, "reason"),
  }));
}

// ---- Account health check -------------------------------------------------------------------

/** Customers whose stage is trial or paying. */
export function healthCheckAccounts(customers: Row[]): Row[] {
  return customers.filter((c) => c.stage === "trial" || c.stage === "paying");
}

export function healthCheckPrompt(accounts: Row[]): string {
  const lines = accounts.map(
    (c) =>
      `- ${text(c.id)} | ${text(c.name)} | ${text(c.stage)} | MRR=${text(c.mrr)} | health=${text(c.health)} | last=${text(c.last_contact) || "—"} | notes=${text(c.notes)}`,
  );
  return [
    "Flag at-risk accounts from this list. Suggest a short outreach for each.",
    "",
    "Customers:",
    lines.join("\n"),
    "",
    "Reply with ONLY a JSON code block:",
    FENCE + "json",
    "{",
    '  "at_risk": [',
    '    { "customer_id": "...", "reason": "...", "suggested_outreach": "..." }',
    "  ]",
    "}",
    FENCE,
  ].join("\n");
}

export interface AtRisk {
  customer_id: string;
  reason: string;
  suggested_outreach: string;
}

/** The flagged accounts of a health-check reply; null when "at_risk" is not a list. */
export function atRiskFromReply(reply: unknown): AtRisk[] | null {
  const list = field(reply, "at_risk");
  if (!Array.isArray(list)) return null;
  return list.map((r) => ({
    customer_id: text(field(r, "customer_id")),
    reason: text(field(r, "reason")),
    suggested_outreach: text(field(r, "suggested_outreach")),
  }));
}

// ---- Content ideas --------------------------------------------------------------------------

const DAY_MS = 86_400_000;

/** Build-log entries dated at most 7 days before now (the date read as midnight UTC), list order kept. */
export function weekEntries(logs: Row[], now: Date = new Date()): Row[] {
  return logs.filter((l) => {
    const t = Date.parse(`${text(l.date)}T00:00:00Z`);
    return !Number.isNaN(t) && (now.getTime() - t) / DAY_MS <= 7;
  });
}

export function contentIdeasPrompt(logs: Row[], now: Date = new Date()): string {
  const entries = weekEntries(logs, now).map((l) => `## ${text(l.date)}\n${text(l.raw_content)}`);
  return [
    "Suggest 7 tweet ideas + 1 YouTube video idea based on this week's work.",
    "Voice: confident, technical, no hype.",
    "",
    "This week's build log:",
    entries.length ? entries.join("\n\n") : "(no entries this week)",
    "",
    "Reply with ONLY a JSON code block:",
    FENCE + "json",
    "{",
    '  "tweets": ["...", "..."],',
    '  "youtube": { "title": "...", "angle": "..." }',
    "}",
    FENCE,
  ].join("\n");
}

export interface ContentIdeas {
  tweets: string[];
  youtube: { title: string; angle: string };
}

/** The ideas of a content reply; null when "tweets" is not a list or "youtube" not an object. */
export function contentIdeasFromReply(reply: unknown): ContentIdeas | null {
  const tweets = field(reply, "tweets");
  const youtube = field(reply, "youtube");
  if (!Array.isArray(tweets) || !youtube || typeof youtube !== "object" || Array.isArray(youtube)) return null;
  return {
    tweets: tweets.map((t) => text(t)),
    youtube: { title: text(field(youtube, "title")), angle: text(field(youtube, "angle")) },
  };
}

/** The content_upsert payloads of "Add all": every tweet in order, then the video. */
export function contentIdeaPayloads(ideas: ContentIdeas): Row[] {
  return [
    ...ideas.tweets.map((t) => ({ platform: "twitter", status: "idea", title: t })),
    { platform: "youtube", status: "idea", title: ideas.youtube.title, notes: ideas.youtube.angle },
  ];
}

// ---- Build-log structuring ------------------------------------------------------------------

export const STRUCTURED_KEYS = ["completed", "decisions", "blockers", "tweetable", "tomorrow_focus"] as const;
export type StructuredLog = Record<(typeof STRUCTURED_KEYS)[number], string[]>;

export function structurePrompt(date: string, entry: string): string {
  return [
    "Structure this raw build log into a JSON summary.",
    "",
    `Date: ${date}`,
    "",
    "Entry:",
    entry,
    "",
    "Reply with ONLY a single JSON code block shaped like:",
    FENCE + "json",
    "{",
    '  "completed": ["..."],',
    '  "decisions": ["..."],',
    '  "blockers": ["..."],',
    '  "tweetable": ["..."],',
    '  "tomorrow_focus": ["..."]',
    "}",
    FENCE,
  ].join("\n");
}

/** Keeps the five known lists (non-text items become their JSON text); anything else becomes []. */
export function normaliseStructured(value: unknown): StructuredLog {
  const out = {} as StructuredLog;
  for (const key of STRUCTURED_KEYS) {
    const list = field(value, key);
    out[key] = Array.isArray(list) ? list.map((v) => (typeof v === "string" ? v : JSON.stringify(v))) : [];
  }
  return out;
}

/** The AI's summary, or null when the reply is no object or holds none of the five lists: such a
 *  reply would store five empty groups and report success. */
export function structuredFromReply(reply: unknown): StructuredLog | null {
  if (!STRUCTURED_KEYS.some((key) => Array.isArray(field(reply, key)))) return null;
  return normaliseStructured(reply);
}

/** A stored summary read for display; null when there is none or it is not JSON. */
export function parseStructured(stored: unknown): StructuredLog | null {
  if (typeof stored !== "string" || stored.trim() === "") return null;
  try {
    return normaliseStructured(JSON.parse(stored));
  } catch {
    return null;
  }
}
