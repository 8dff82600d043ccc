// Pure rules of the interviews page: counts, the form and its payload, display texts.
import { todayIso } from "@/lib/format";
import type { Draft, Interview } from "@/lib/records";

/** "12 recorded · 3 processed". */
export function interviewsSubtitle(list: readonly Pick<Interview, "status">[]): string {
  const processed = list.filter((i) => i.status === "processed").length;
  return `${list.length} recorded · ${processed} processed`;
}

/** What the dialog edits; numbers stay text until saved so a half-typed value is kept. */
export interface InterviewForm {
  agent_name: string;
  brokerage: string;
  date: string;
  years_experience: string;
  raw_transcript: string;
  notes: string;
}

export function emptyForm(): InterviewForm {
  return { agent_name: "", brokerage: "", date: todayIso(), years_experience: "", raw_transcript: "", notes: "" };
}

export function formOf(i: Interview): InterviewForm {
  return {
    agent_name: i.agent_name ?? "",
    brokerage: i.brokerage ?? "",
    date: i.date ?? "",
    years_experience: i.years_experience === null || i.years_experience === undefined ? "" : String(i.years_experience),
    raw_transcript: i.raw_transcript ?? "",
    notes: i.notes ?? "",
  };
}

export type FormResult = { ok: true; payload: Draft<Interview> } | { ok: false; error: string };

/**
 * The upsert payload of the dialog: a new interview starts "raw"; an edit sends the form's fields
 * with the id, so what an extraction wrote meanwhile (lists, status) is not put back. A blank name
 * or a years value that is not a whole number gives the message to show instead.
 */
export function formPayload(form: InterviewForm, editing: Pick<Interview, "id"> | null): FormResult {
  if (form.agent_name.trim() === "") return { ok: false, error: "Agent name required" };
  const yearsText = form.years_experience.trim();
  const years = yearsText === "" ? null : Number(yearsText);
  if (years !== null && !(Number.isInteger(years) && years >= 0)) {
    return { ok: false, error: "Years experience must be a whole number" };
  }
  const fields = {
    agent_name: form.agent_name,
    brokerage: form.brokerage,
    date: form.date === "" ? null : form.date,
    years_experience: years,
    raw_transcript: form.raw_transcript,
    notes: form.notes,
  };
  return { ok: true, payload: editing ? { id: editing.id, ...fields } : { ...fields, status: "raw" } };
}

/** "$49/mo", or "—" when unknown. */
export function willingnessText(value: number | null | undefined): string {
  return value === null || value === undefined ? "—" : `$${value}/mo`;
}
