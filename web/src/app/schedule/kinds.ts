// Event kinds: the five built-in kinds, the icon keys and colour palette, and reading, naming and
// looking up the user's custom kinds.
import { asObject } from "@/lib/records";

export const ICON_KEYS = [
  "calendar",
  "clock",
  "bell",
  "moon",
  "dumbbell",
  "coffee",
  "utensils",
  "book",
  "briefcase",
  "phone",
  "heart",
  "plane",
  "grad",
  "cart",
] as const;
export type IconKey = (typeof ICON_KEYS)[number];

export const PALETTE = [
  "#7a7afc",
  "#3fb684",
  "#e0b341",
  "#a36ef5",
  "#e66767",
  "#38bdf8",
  "#f472b6",
  "#f59e0b",
  "#22d3ee",
  "#84cc16",
] as const;

export interface EventKind {
  key: string;
  label: string;
  iconKey: IconKey;
  color: string;
  builtin: boolean;
}

export const BUILTIN_KINDS: readonly EventKind[] = [
  { key: "event", label: "Event", iconKey: "calendar", color: "#7a7afc", builtin: true },
  { key: "deep-work", label: "Deep work", iconKey: "clock", color: "#3fb684", builtin: true },
  { key: "meeting", label: "Meeting", iconKey: "briefcase", color: "#e0b341", builtin: true },
  { key: "reminder", label: "Reminder", iconKey: "bell", color: "#7a7afc", builtin: true },
  { key: "bedtime", label: "Bedtime", iconKey: "moon", color: "#a36ef5", builtin: true },
];

const isIconKey = (v: unknown): v is IconKey => (ICON_KEYS as readonly unknown[]).includes(v);
const text = (v: unknown) => (v === undefined || v === null ? "" : String(v));

/** The stored list, entry by entry: entries without a key or label are dropped. */
export function readCustomKinds(stored: unknown[]): EventKind[] {
  const kinds: EventKind[] = [];
  for (const entry of stored) {
    const o = asObject(entry);
    const key = text(o.key);
    const label = text(o.label);
    if (!key || !label) continue;
    kinds.push({
      key,
      label,
      iconKey: isIconKey(o.iconKey) ? o.iconKey : "calendar",
      color: o.color === undefined || o.color === null ? PALETTE[0] : String(o.color),
      builtin: false,
    });
  }
  return kinds;
}

/** What is written back: built-in kinds are never stored. */
export function storedCustomKinds(kinds: readonly EventKind[]): { key: string; label: string; iconKey: string; color: string }[] {
  return kinds.filter((k) => !k.builtin).map(({ key, label, iconKey, color }) => ({ key, label, iconKey, color }));
}

/** "Family call" → "family-call"; a name with no letters or digits gets a time-based key. */
export function kindKeyFor(label: string, nowMs: number = Date.now()): string {
  const key = label
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "");
  return key || `custom-${nowMs.toString(36)}`;
}

/** The first kind with the key, else the built-in "event" look. */
export function kindOf(kinds: readonly EventKind[], key: string): EventKind {
  return kinds.find((k) => k.key === key) ?? BUILTIN_KINDS[0];
}
