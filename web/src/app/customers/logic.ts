// Pure rules of the customers page: stages and health, the header figures, filtering, and the
// dialog's form with the payload it saves.
import type { Customer, Draft } from "@/lib/records";

export const STAGES = ["waitlist", "trial", "paying", "churned"] as const;
export const HEALTHS = ["green", "yellow", "red"] as const;

export type Tone = "success" | "accent" | "danger" | "muted" | "warning";

export function stageTone(stage: string): Tone {
  if (stage === "paying") return "success";
  if (stage === "trial") return "accent";
  if (stage === "churned") return "danger";
  return "muted";
}

export function healthTone(health: string): Tone {
  if (health === "green") return "success";
  if (health === "yellow") return "warning";
  return "danger";
}

const mrrOf = (c: Pick<Customer, "mrr">) => (typeof c.mrr === "number" && Number.isFinite(c.mrr) ? c.mrr : 0);

/** MRR of the paying customers, whatever the filters. */
export function payingMrr(customers: readonly Pick<Customer, "stage" | "mrr">[]): number {
  return customers.reduce((sum, c) => (c.stage === "paying" ? sum + mrrOf(c) : sum), 0);
}

/** Filters are "all" or a value; an unknown stage value simply matches nothing. */
export function filterCustomers<C extends Pick<Customer, "stage" | "health">>(list: readonly C[], stage: string, health: string): C[] {
  return list.filter((c) => (stage === "all" || c.stage === stage) && (health === "all" || c.health === health));
}

/** The empty state's text for a stage filter. */
export const emptyText = (stage: string) =>
  stage === "all" ? "Add your first waitlist signup or trial user." : `No customers in ${stage}.`;

/** The dialog's fields as typed. */
export interface CustomerForm {
  id?: string;
  name: string;
  email: string;
  company: string;
  stage: string;
  /** "" is no plan. */
  plan: string;
  mrr: string;
  health: string;
  last_contact: string;
  notes: string;
}

export const NEW_CUSTOMER: CustomerForm = {
  name: "",
  email: "",
  company: "",
  stage: "waitlist",
  plan: "",
  mrr: "0",
  health: "green",
  last_contact: "",
  notes: "",
};

export function customerForm(c: Customer): CustomerForm {
  return {
    id: c.id,
    name: c.name ?? "",
    email: c.email ?? "",
    company: c.company ?? "",
    stage: c.stage ?? "waitlist",
    plan: c.plan ?? "",
    mrr: String(typeof c.mrr === "number" ? c.mrr : 0),
    health: c.health ?? "green",
    last_contact: c.last_contact ?? "",
    notes: c.notes ?? "",
  };
}

export const MRR_NOT_A_NUMBER = "MRR must be a number";

export type PayloadResult = { ok: Draft<Customer> } | { error: string };

/** What the dialog saves, or the message that stops it. Fields left empty stay as they were
 *  (null stays null), so an untouched field never shows up as a change in the timeline. */
export function customerPayload(form: CustomerForm, old: Customer | null): PayloadResult {
  if (form.name.trim() === "") return { error: "Name required" };
  const mrrText = form.mrr.trim();
  const mrr = mrrText === "" ? 0 : Number(mrrText);
  if (!Number.isFinite(mrr)) return { error: MRR_NOT_A_NUMBER };
  const keep = (typed: string, was: string | null | undefined) => (typed === "" && (was ?? null) === null ? null : typed);
  const payload: Draft<Customer> = {
    name: form.name,
    email: keep(form.email, old?.email),
    company: keep(form.company, old?.company),
    stage: form.stage,
    plan: form.plan === "" && old !== null && old.plan === null ? null : form.plan,
    mrr,
    health: form.health,
    last_contact: form.last_contact === "" ? null : form.last_contact,
    notes: keep(form.notes, old?.notes),
  };
  if (form.id) payload.id = form.id;
  return { ok: payload };
}

/** The whole record an inline change saves. */
export function wholeRecord(c: Customer): Draft<Customer> {
  const { id, name, email, company, stage, plan, mrr, health, last_contact, notes } = c;
  return { id, name, email, company, stage, plan, mrr, health, last_contact, notes };
}

/** The plan choices for a value: the list, plus the value itself when the list lacks it. */
export function planChoices(plans: readonly string[], current: string | null | undefined): string[] {
  return current && !plans.includes(current) ? [...plans, current] : [...plans];
}
