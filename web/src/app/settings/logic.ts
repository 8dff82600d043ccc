// Pure rules of the settings page: the key gate, snooze and plan entries, models, themes, shortcuts.
import type { GithubIdentity } from "@/lib/db";
import { NAV } from "@/app/routes";
import type { Theme } from "@/lib/theme";

export const SECTIONS = [
  { id: "profile", label: "Profile" },
  { id: "privacy", label: "Privacy & handle" },
  { id: "team", label: "Team space" },
  { id: "appearance", label: "Appearance" },
  { id: "keys", label: "API keys" },
  { id: "notifications", label: "Notifications" },
  { id: "focus", label: "Focus & quiet" },
  { id: "plans", label: "Customer plans" },
  { id: "data", label: "Data" },
  { id: "about", label: "About" },
] as const;
export type SectionId = (typeof SECTIONS)[number]["id"];

export const GATE_WORD = "walnut";

/** The key gate opens for the gate word, whatever its case and surrounding spaces. */
export function gateOpens(typed: string): boolean {
  return typed.trim().toLowerCase() === GATE_WORD;
}

export const MODELS = [
  { value: "claude-sonnet-4-5", label: "Claude Sonnet 4.5 · balanced" },
  { value: "claude-opus-4-7", label: "Claude Opus 4.7 · deepest reasoning" },
  { value: "claude-haiku-4-5-20251001", label: "Claude Haiku 4.5 · fastest" },
] as const;

/** The model shown: the stored id, or the first of the list when none is stored. */
export function shownModel(stored: string): string {
  return stored.trim() === "" ? MODELS[0].value : stored;
}

export const SNOOZE_DEFAULT = 5;

/** The stored snooze length for an entry: a number kept within 1..120; empty, zero or junk is 5. */
export function snoozeMinutesFrom(entry: string): number {
  const n = entry.trim() === "" ? NaN : Number(entry);
  const minutes = !Number.isFinite(n) || n === 0 ? SNOOZE_DEFAULT : Math.round(n);
  return Math.min(120, Math.max(1, minutes));
}

export type PlanAdd = { ok: true; plans: string[] } | { ok: false; error: string | null };

/** Appends a trimmed plan name; a blank entry is ignored (no message), a duplicate refused. */
export function addPlan(plans: readonly string[], entry: string): PlanAdd {
  const name = entry.trim();
  if (name === "") return { ok: false, error: null };
  if (plans.includes(name)) return { ok: false, error: "Plan already exists" };
  return { ok: true, plans: [...plans, name] };
}

export interface ThemeCard {
  id: Theme;
  label: string;
  /** Background, surface, accent. */
  swatch: readonly [string, string, string];
}

// The cards show each theme's own colours, so these are data rather than tokens of the current theme.
export const THEME_CARDS: readonly ThemeCard[] = [
  { id: "light", label: "Light", swatch: ["#ffffff", "#f0f0ec", "#4f4ff5"] },
  { id: "dark", label: "Dark", swatch: ["#111114", "#17171b", "#6e6efb"] },
  { id: "apple", label: "Apple", swatch: ["#ffffff", "#f2f2f5", "#0071e3"] },
  { id: "space", label: "Space", swatch: ["#0c0c14", "#1a1a2b", "#a78bff"] },
  { id: "sci-fi", label: "Sci-Fi", swatch: ["#0b1015", "#16202a", "#00e0c6"] },
];

export interface ShortcutLine {
  keys: string;
  label: string;
}

/** The shortcut list: the fixed three, the navigation digits 1..9 then 0, and Esc last. */
export function shortcutLines(): ShortcutLine[] {
  const order = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0"];
  const nav = NAV.filter((e) => e.shortcut !== undefined)
    .sort((a, b) => order.indexOf(a.shortcut!) - order.indexOf(b.shortcut!))
    .map((e) => ({ keys: `Ctrl+${e.shortcut}`, label: e.label }));
  return [
    { keys: "Ctrl+K", label: "Command palette / search" },
    { keys: "Ctrl+;", label: "Ask the assistant" },
    { keys: "Ctrl+N", label: "New entry on current page" },
    ...nav,
    { keys: "Esc", label: "Close palette / dialog" },
  ];
}

/** The stored token facts, or null when the text is empty or not a token result. */
export function parseTokenInfo(text: string): GithubIdentity | null {
  if (text.trim() === "") return null;
  let v: unknown;
  try {
    v = JSON.parse(text);
  } catch {
    return null;
  }
  if (v === null || typeof v !== "object" || Array.isArray(v)) return null;
  const o = v as Record<string, unknown>;
  if (typeof o.login !== "string" || o.login === "") return null;
  const text_ = (x: unknown) => (typeof x === "string" ? x : null);
  return {
    login: o.login,
    name: text_(o.name),
    avatar_url: text_(o.avatar_url),
    scopes: Array.isArray(o.scopes) ? o.scopes.filter((s): s is string => typeof s === "string") : [],
    token_kind: typeof o.token_kind === "string" ? o.token_kind : "",
  };
}

export const ANTHROPIC_KEYS_URL = "https://console.anthropic.com/settings/keys";
export const GITHUB_TOKEN_URL = "https://github.com/settings/personal-access-tokens/new";
