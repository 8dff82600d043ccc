// Shared AI helpers: the key gate, text and JSON completions, the lenient JSON reader and the
// operator system prompt. The AI key itself never reaches the page; the host adds it.
import { toast } from "sonner";
import { db } from "./db";

export const UNPARSEABLE = "AI returned unparseable output. Try again.";
export const NO_KEY = "Connect your Anthropic key in Settings first";

/** True when an AI key is stored; tells the user when it is not. A failed check stays silent. */
export async function ensureAiKey(): Promise<boolean> {
  let has: boolean;
  try {
    has = await db.anthropicKeyHas();
  } catch {
    return false;
  }
  if (!has) {
    toast.error(NO_KEY);
    return false;
  }
  return true;
}

/** One user turn to the model; resolves with the reply text. */
export function aiComplete(system: string | null, user: string, model: string | null = null): Promise<string> {
  return db.anthropicComplete({ system, messages: [{ role: "user", content: user }], model });
}

/** As aiComplete, but reads the reply as JSON; a reply with no JSON (or JSON null) fails. */
export async function aiCompleteJson<T = unknown>(
  system: string | null,
  user: string,
  model: string | null = null,
): Promise<T> {
  const reply = await aiComplete(system, user, model);
  const value = parseAiJson(reply);
  if (value === null) throw new Error(UNPARSEABLE);
  return value as T;
}

function tryParse(text: string): { ok: true; value: unknown } | { ok: false } {
  try {
    return { ok: true, value: JSON.parse(text) };
  } catch {
    return { ok: false };
  }
}

const FENCE = /```(?:json|JSON)?\s*([\s\S]*?)```/;

/** Reads the JSON of a model reply: the first fenced block, else the whole text, else first "{" to last "}". */
export function parseAiJson(reply: string): unknown {
  const fenced = FENCE.exec(reply);
  const candidate = fenced ? fenced[1] : reply;
  const whole = tryParse(candidate.trim());
  if (whole.ok) return whole.value;
  const first = candidate.indexOf("{");
  const last = candidate.lastIndexOf("}");
  if (first >= 0 && last > first) {
    const inner = tryParse(candidate.slice(first, last + 1));
    if (inner.ok) return inner.value;
  }
  return null;
}

export interface Profile {
  name: string;
  company: string;
  product: string;
  role: string;
  business: string;
}

export const PROFILE_KEYS: Record<keyof Profile, string> = {
  name: "profile_name",
  company: "profile_company",
  product: "profile_product",
  role: "profile_role",
  business: "profile_business",
};

/** Reads the five profile settings in parallel; a missing or unreadable one becomes "". */
export async function loadProfile(): Promise<Profile> {
  const fields = Object.keys(PROFILE_KEYS) as (keyof Profile)[];
  const values = await Promise.all(
    fields.map((f) => db.settingGet(PROFILE_KEYS[f]).then((v) => v ?? "", () => "")),
  );
  const profile = { name: "", company: "", product: "", role: "", business: "" };
  fields.forEach((f, i) => (profile[f] = values[i]));
  return profile;
}

export function buildOperatorSystemPrompt(p: Profile): string {
  const lines: string[] = [];
  // The role only makes sense attached to a name.
  if (p.name) lines.push(p.role ? `Operator: ${p.name} (${p.role})` : `Operator: ${p.name}`);
  if (p.company) lines.push(`Company: ${p.company}`);
  if (p.product) lines.push(`Product: ${p.product}`);
  if (p.business) lines.push(`About:\n${p.business}`);
  if (lines.length === 0) {
    return "You are the in-app assistant for a solo founder's operating system. Be direct and concrete.";
  }
  return (
    "You are the in-app assistant for a solo founder's operating system.\n\n" +
    lines.join("\n") +
    "\n\nBe direct, concrete, useful. No filler, no disclaimers."
  );
}

/** The system prompt of every page action, built from the stored profile. */
export async function operatorSystemPrompt(): Promise<string> {
  return buildOperatorSystemPrompt(await loadProfile());
}
