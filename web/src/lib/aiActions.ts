// The six AI page actions end to end (guard, key gate, completion, write-back, notices).
// Pages own the busy flag and the buttons; each runner resolves when the action is over and
// reports failures itself in an error toast.
import { toast } from "sonner";
import { aiComplete, aiCompleteJson, ensureAiKey, operatorSystemPrompt } from "./ai";
import {
  atRiskFromReply,
  briefingPrompt,
  contentIdeaPayloads,
  contentIdeasFromReply,
  contentIdeasPrompt,
  extractedPains,
  extractionPayload,
  extractionPrompt,
  healthCheckAccounts,
  healthCheckPrompt,
  matchPain,
  prioritizePrompt,
  rankingFromReply,
  structuredFromReply,
  structurePrompt,
  type AtRisk,
  type ContentIdeas,
  type StructuredLog,
} from "./aiPrompts";
import { db, type Row } from "./db";
import { failureText } from "./errors";
import { announceSaved } from "./events";
import { todayIso, yesterdayIso } from "./format";

function fail(e: unknown): null {
  toast.error(failureText(e));
  return null;
}

/** Extracts an interview and merges its pains; true when done. */
export async function runExtraction(interview: Row): Promise<boolean> {
  if (String(interview.raw_transcript ?? "").trim() === "") {
    toast.error("No transcript to process");
    return false;
  }
  if (!(await ensureAiKey())) return false;
  try {
    const system = await operatorSystemPrompt();
    const reply = await aiCompleteJson(system, extractionPrompt(interview));
    await db.interviewsUpsert(extractionPayload(interview, reply));
    const pains = extractedPains(reply);
    if (pains) {
      const existing = await db.painsList();
      // One extraction counts once per pain, even when the reply names it twice in other case.
      const seen = new Set<string>();
      for (const description of pains) {
        const key = description.toLowerCase();
        if (seen.has(key)) continue;
        seen.add(key);
        const found = matchPain(existing, description);
        let painId: string;
        if (found) {
          painId = String(found.id);
          await db.painsUpsert({ id: painId, frequency_count: Number(found.frequency_count ?? 0) + 1 });
        } else {
          painId = await db.painsUpsert({ description, frequency_count: 1, priority: 3 });
        }
        await db.painsLinkInterview(painId, String(interview.id));
      }
    }
    announceSaved("extracted");
    toast.success("Extracted and linked");
    return true;
  } catch (e) {
    fail(e);
    return false;
  }
}

export interface Briefing {
  text: string;
  at: string;
}

/** Writes the daily briefing from today's focus tasks; the new briefing, or null on failure. */
export async function runBriefing(focusTasks: string[]): Promise<Briefing | null> {
  if (!(await ensureAiKey())) return null;
  try {
    const [log, pains, features, system] = await Promise.all([
      db.buildLogsGetByDate(yesterdayIso()),
      db.painsList(),
      db.featuresList(),
      operatorSystemPrompt(),
    ]);
    const text = await aiComplete(
      system,
      briefingPrompt({ date: todayIso(), focus: focusTasks, log, pains, features }),
    );
    const at = new Date().toISOString();
    await Promise.all([db.settingSet("daily_briefing", text), db.settingSet("daily_briefing_at", at)]);
    announceSaved("briefing");
    return { text, at };
  } catch (e) {
    return fail(e);
  }
}

/** Applies the AI's priority order to the board; true when applied. */
export async function runPrioritize(features: Row[]): Promise<boolean> {
  if (!(await ensureAiKey())) return false;
  if (features.length === 0) {
    toast.error("No features to prioritize");
    return false;
  }
  try {
    const [pains, system] = await Promise.all([db.painsList(), operatorSystemPrompt()]);
    const reply = await aiCompleteJson(system, prioritizePrompt(features, pains));
    for (const r of rankingFromReply(reply)) {
      await db.featuresUpsert({ id: r.feature_id, order_index: r.rank });
    }
    toast.success("Priority order applied");
    announceSaved("priority");
    return true;
  } catch (e) {
    fail(e);
    return false;
  }
}

/** Flags at-risk trial and paying accounts; nothing is written. */
export async function runHealthCheck(customers: Row[]): Promise<AtRisk[] | null> {
  if (!(await ensureAiKey())) return null;
  const accounts = healthCheckAccounts(customers);
  if (accounts.length === 0) {
    toast.error("No trial or paying customers to check");
    return null;
  }
  try {
    const system = await operatorSystemPrompt();
    const reply = await aiCompleteJson(system, healthCheckPrompt(accounts));
    const flagged = atRiskFromReply(reply);
    if (!flagged) throw new Error("AI reply has no at_risk list");
    return flagged;
  } catch (e) {
    return fail(e);
  }
}

/** Suggests content from this week's build log, for review before anything is added. */
export async function runContentIdeas(): Promise<ContentIdeas | null> {
  if (!(await ensureAiKey())) return null;
  try {
    const [logs, system] = await Promise.all([db.buildLogsList(), operatorSystemPrompt()]);
    const reply = await aiCompleteJson(system, contentIdeasPrompt(logs));
    const ideas = contentIdeasFromReply(reply);
    if (!ideas) throw new Error("AI reply has no tweets list or video idea");
    return ideas;
  } catch (e) {
    return fail(e);
  }
}

/** "Add all" of the ideas review; items added before a failure stay. */
export async function addContentIdeas(ideas: ContentIdeas): Promise<boolean> {
  try {
    for (const payload of contentIdeaPayloads(ideas)) await db.contentUpsert(payload);
    toast.success(`${ideas.tweets.length + 1} ideas added`);
    return true;
  } catch (e) {
    fail(e);
    return false;
  }
}

/** Structures today's build-log text and stores it; the summary, or null when not done. */
export async function runStructure(entry: string): Promise<StructuredLog | null> {
  if (entry.trim() === "") {
    toast.error("Write something first");
    return null;
  }
  if (!(await ensureAiKey())) return null;
  try {
    const date = todayIso();
    const system = await operatorSystemPrompt();
    const structured = structuredFromReply(await aiCompleteJson(system, structurePrompt(date, entry)));
    if (!structured) throw new Error("AI reply holds no build-log summary");
    await db.buildLogsUpsert({ date, raw_content: entry, structured_content_json: JSON.stringify(structured) });
    announceSaved("structured");
    toast.success("Structured");
    return structured;
  } catch (e) {
    return fail(e);
  }
}
