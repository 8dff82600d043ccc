// Pure rules of the decisions page: tag text, the tag column, filtering and the saved payload.
import { decisionTags, type Decision, type Draft } from "@/lib/records";

/** Splits the dialog's tag text at commas; pieces trimmed, empty ones dropped, order and repeats kept. */
export function tagsFromText(text: string): string[] {
  return text
    .split(",")
    .map((t) => t.trim())
    .filter((t) => t !== "");
}

/** How the dialog shows a decision's tags. */
export const tagsToText = (tags: readonly string[]): string => tags.join(", ");

/** Every distinct tag of the list, by character code (upper case before lower case). */
export function distinctTags(decisions: readonly Pick<Decision, "tags_json">[]): string[] {
  const all = new Set<string>();
  for (const d of decisions) for (const t of decisionTags(d)) all.add(t);
  return [...all].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
}

/** The decisions carrying `tag` (when one is chosen) whose summary or reasoning holds `search`. */
export function filterDecisions<D extends Pick<Decision, "tags_json" | "summary" | "reasoning">>(
  decisions: readonly D[],
  tag: string | null,
  search: string,
): D[] {
  const needle = search.toLowerCase();
  return decisions.filter((d) => {
    if (tag !== null && !decisionTags(d).includes(tag)) return false;
    if (needle === "") return true;
    return (d.summary ?? "").toLowerCase().includes(needle) || (d.reasoning ?? "").toLowerCase().includes(needle);
  });
}

export interface DecisionForm {
  id?: string;
  /** Undefined when the date input gave nothing at all; "" when the user cleared it. */
  date?: string | null;
  summary: string;
  reasoning?: string | null;
  tags: string;
}

/** The form of a new decision, dated `today`. */
export const newDecisionForm = (today: string): DecisionForm => ({ date: today, summary: "", reasoning: "", tags: "" });

/** The form that edits a stored decision. */
export function editDecisionForm(d: Decision): DecisionForm {
  return { id: d.id, date: d.date, summary: d.summary, reasoning: d.reasoning ?? "", tags: tagsToText(decisionTags(d)) };
}

/** The upsert payload; a missing date becomes `today`, a cleared one stays empty. Null when the summary is blank. */
export function decisionPayload(form: DecisionForm, today: string): Draft<Decision> | null {
  if (form.summary.trim() === "") return null;
  const payload: Draft<Decision> = {
    date: form.date ?? today,
    summary: form.summary,
    reasoning: form.reasoning ?? null,
    tags_json: JSON.stringify(tagsFromText(form.tags)),
  };
  if (form.id) payload.id = form.id;
  return payload;
}
