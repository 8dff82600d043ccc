// The snapshot form's values, its checks and the payload it stores; also the goals dialog's entries.
import { parseDayDate } from "@/lib/format";
import type { ResultsGoals } from "@/lib/settings";

export type NumberField = "mrr" | "paying_customers" | "trial_customers" | "waitlist_count";

/** What the fields hold: the typed text, "" while never entered or emptied. */
export interface SnapshotForm {
  date: string;
  mrr: string;
  paying_customers: string;
  trial_customers: string;
  waitlist_count: string;
}

export const NUMBER_FIELDS: readonly { key: NumberField; label: string; whole: boolean }[] = [
  { key: "mrr", label: "Revenue ($)", whole: false },
  { key: "paying_customers", label: "Paying", whole: true },
  { key: "trial_customers", label: "Trial", whole: true },
  { key: "waitlist_count", label: "Waitlist", whole: true },
];

export const emptyForm = (date: string): SnapshotForm => ({
  date,
  mrr: "",
  paying_customers: "",
  trial_customers: "",
  waitlist_count: "",
});

export interface SnapshotPayload {
  date: string;
  mrr: number;
  paying_customers: number;
  trial_customers: number;
  waitlist_count: number;
}

export type Checked = { ok: true; payload: SnapshotPayload } | { ok: false; error: string; field: keyof SnapshotForm };

/**
 * The payload to store, or the first thing wrong with the form. An empty number counts as 0;
 * revenue may have cents, the counts are whole; nothing may be negative (a count of -1 customers
 * would flow into every trend and chart).
 */
export function checkSnapshot(form: SnapshotForm): Checked {
  const date = form.date.trim();
  if (!date) return { ok: false, error: "Date required", field: "date" };
  if (!parseDayDate(date)) return { ok: false, error: "Date must be a real day (YYYY-MM-DD)", field: "date" };
  const numbers = {} as Record<NumberField, number>;
  for (const { key, label, whole } of NUMBER_FIELDS) {
    const text = form[key].trim();
    const n = text === "" ? 0 : Number(text);
    if (!Number.isFinite(n)) return { ok: false, error: `${label} must be a number`, field: key };
    if (n < 0) return { ok: false, error: `${label} can't be negative`, field: key };
    if (whole && !Number.isInteger(n)) return { ok: false, error: `${label} must be a whole number`, field: key };
    numbers[key] = n;
  }
  return { ok: true, payload: { date, ...numbers } };
}

/** A goal entry: empty or unreadable counts as 0 (which hides that goal); negatives are no goal either. */
export function goalEntry(text: string): number {
  const n = Number(text.trim());
  return text.trim() !== "" && Number.isFinite(n) && n > 0 ? n : 0;
}

export const goalsFrom = (mrr: string, paying: string): ResultsGoals => ({ mrr: goalEntry(mrr), paying: goalEntry(paying) });
