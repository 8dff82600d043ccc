// The settings keys the pages use, each with its reader, writer and default, and typed get/set over db.
import { db } from "./db";
import { asObject, asTextList, readJson, toJsonText } from "./records";

/** How one key's stored text becomes a value and back. `read` never throws. */
export interface SettingSpec<T> {
  /** The value when the key is absent (or its text is unreadable, for JSON keys). */
  fallback: T;
  read: (stored: string) => T;
  write: (value: T) => string;
}

/** Plain text; absent means the fallback, a stored empty text stays empty. */
export function textSetting(fallback = ""): SettingSpec<string> {
  return { fallback, read: (s) => s, write: (v) => v };
}

/** "1" on, anything else off. */
export function flagSetting(): SettingSpec<boolean> {
  return { fallback: false, read: (s) => s === "1", write: (v) => (v ? "1" : "0") };
}

/** One of a fixed set of texts; anything else reads as the fallback. */
export function choiceSetting<C extends string>(choices: readonly C[], fallback: C): SettingSpec<C> {
  return {
    fallback,
    read: (s) => ((choices as readonly string[]).includes(s) ? (s as C) : fallback),
    write: (v) => v,
  };
}

/** JSON text read leniently by `parse` (given the decoded value, undefined when unreadable). */
export function jsonSetting<T>(fallback: T, parse: (value: unknown) => T | undefined): SettingSpec<T> {
  return {
    fallback,
    read: (s) => parse(readJson(s)) ?? fallback,
    write: (v) => toJsonText(v),
  };
}

const textList = (fallback: string[]) =>
  jsonSetting<string[]>(fallback, (v) => (Array.isArray(v) ? asTextList(v) : undefined));

export const DEFAULT_PLANS: readonly string[] = ["solo", "team", "team+"];

/** The plan names to store: trimmed, empty ones dropped, repeats dropped (the first stays). */
export function normalisePlans(names: readonly string[]): string[] {
  const out: string[] = [];
  for (const n of names) {
    const name = n.trim();
    if (name !== "" && !out.includes(name)) out.push(name);
  }
  return out;
}

/** Any list item that is not a text, or an empty list, reads as the defaults; an empty list can
 *  therefore be stored but never read back. */
const planList: SettingSpec<string[]> = {
  fallback: [...DEFAULT_PLANS],
  read: (s) => {
    const v = readJson(s);
    const ok = Array.isArray(v) && v.length > 0 && v.every((x) => typeof x === "string");
    return ok ? (v as string[]) : [...DEFAULT_PLANS];
  },
  write: (v) => toJsonText(normalisePlans(v)),
};

export const DENSITIES = ["comfortable", "compact"] as const;
export type Density = (typeof DENSITIES)[number];

export interface ResultsGoals {
  mrr: number;
  paying: number;
}

const goalNumber = (v: unknown) => (typeof v === "number" && Number.isFinite(v) ? v : 0);

export const DEFAULT_LAUNCH_STRATEGY =
  "# Launch strategy\n\n## Positioning\n_(describe who this is for and what it does in one sentence)_\n\n" +
  "## Channels\n- Twitter/X – daily build-in-public, waitlist driver\n- YouTube – weekly technical walk-through\n" +
  "- LinkedIn – occasional, for broker / ops audiences\n- Direct outreach – 5 warm agents/week\n\n" +
  "## Pre-launch goals\n- 200 on waitlist\n- 10 agent interviews processed\n- 3 shipped core features\n\n" +
  "## Launch week theme\n_(headline, offer, price, scarcity)_\n\n" +
  "## Post-launch\n- Shift to retention & paid marketing once 10 paying customers";

/** Every fixed key. Pages add their key here rather than calling settingGet with a literal. */
export const SETTINGS = {
  profile_name: textSetting(),
  profile_dob: textSetting(),
  profile_company: textSetting(),
  profile_product: textSetting(),
  profile_role: textSetting(),
  profile_business: textSetting(),
  profile_complete: flagSetting(),
  onboarding_tour_complete: flagSetting(),
  /** Mirror of the page-local data-reset marker: the database already passed that reset. */
  data_reset_version: textSetting(),
  /** Empty means the host's default model. */
  ai_model: textSetting(),
  ui_density: choiceSetting(DENSITIES, "comfortable"),
  daily_briefing: textSetting(),
  daily_briefing_at: textSetting(),
  customer_plans: planList,
  launch_strategy: textSetting(DEFAULT_LAUNCH_STRATEGY),
  results_goals: jsonSetting<ResultsGoals>({ mrr: 0, paying: 0 }, (v) => {
    if (v === null || typeof v !== "object" || Array.isArray(v)) return undefined;
    const o = v as Record<string, unknown>;
    return { mrr: goalNumber(o.mrr), paying: goalNumber(o.paying) };
  }),
  /** Raw list; the schedule page checks each entry's shape. */
  schedule_custom_kinds: jsonSetting<unknown[]>([], (v) => (Array.isArray(v) ? v : undefined)),
  schedule_disruption_ack: flagSetting(),
  /** Stored fields only; the reminder engine overlays them on its defaults. */
  notif_prefs: jsonSetting<Record<string, unknown>>({}, asObject),
  /** JSON list of snoozed reminders of recurring events ({ id, atIso }); the engine reads it leniently. */
  reminder_snoozes: textSetting(),
  github_pinned_repos: textList([]),
  /** JSON of the last token check, or "" after clearing. */
  github_token_info: textSetting(),
  update_manifest_url: textSetting(),
  update_notified_version: textSetting(),
  update_dismissed_version: textSetting(),
  backend_supabase_url: textSetting(),
  backend_supabase_anon_key: textSetting(),
  backend_account_kind: textSetting(),
// eslint-disable-next-line @typescript-eslint/no-explicit-any
} satisfies Record<string, SettingSpec<any>>;

export type SettingKey = keyof typeof SETTINGS;
export type SettingValue<K extends SettingKey> = (typeof SETTINGS)[K] extends SettingSpec<infer T> ? T : never;

/** Per-customer keys hold JSON lists. */
export const customerActivityKey = (customerId: string) => `customer_activity:${customerId}`;
export const customerMrrKey = (customerId: string) => `customer_mrr:${customerId}`;

/** Reads any key with a spec; absent (null) gives the fallback. Host failures reject. */
export async function readSetting<T>(key: string, spec: SettingSpec<T>): Promise<T> {
  const stored = await db.settingGet(key);
  return stored === null || stored === undefined ? spec.fallback : spec.read(stored);
}

export function writeSetting<T>(key: string, spec: SettingSpec<T>, value: T): Promise<null> {
  return db.settingSet(key, spec.write(value));
}

/** The typed value of a registered key. */
export function getSetting<K extends SettingKey>(key: K): Promise<SettingValue<K>> {
  return readSetting(key, specOf(key));
}

export function setSetting<K extends SettingKey>(key: K, value: SettingValue<K>): Promise<null> {
  return writeSetting(key, specOf(key), value);
}

function specOf<K extends SettingKey>(key: K): SettingSpec<SettingValue<K>> {
  return SETTINGS[key] as unknown as SettingSpec<SettingValue<K>>;
}

/** Several registered keys at once, in parallel; one failure rejects the whole read. */
export async function getSettings<K extends SettingKey>(keys: readonly K[]): Promise<{ [P in K]: SettingValue<P> }> {
  const values = await Promise.all(keys.map((k) => getSetting(k)));
  return Object.fromEntries(keys.map((k, i) => [k, values[i]])) as { [P in K]: SettingValue<P> };
}
