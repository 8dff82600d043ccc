// The notification preferences record (setting "notif_prefs"): defaults, lenient reading, writing,
// and the quiet-hours rule.
import { db } from "@/lib/db";
import { asObject, readJson } from "@/lib/records";

export interface NotifPrefs {
  osEnabled: boolean;
  fullscreenEnabled: boolean;
  soundEnabled: boolean;
  quietHoursEnabled: boolean;
  /** "HH:MM", local. */
  quietFrom: string;
  /** "HH:MM", local, exclusive. */
  quietTo: string;
  /** Per kind key; a missing kind counts as on. */
  kinds: Record<string, boolean>;
  snoozeMinutes: number;
}

export const NOTIF_PREFS_KEY = "notif_prefs";

export const DEFAULT_NOTIF_PREFS: Readonly<NotifPrefs> = Object.freeze({
  osEnabled: true,
  fullscreenEnabled: true,
  soundEnabled: true,
  quietHoursEnabled: false,
  quietFrom: "23:00",
  quietTo: "07:00",
  kinds: Object.freeze({ bedtime: true, reminder: true, meeting: true, "deep-work": true, event: true }) as Record<
    string,
    boolean
  >,
  snoozeMinutes: 5,
});

export function defaultNotifPrefs(): NotifPrefs {
  return { ...DEFAULT_NOTIF_PREFS, kinds: { ...DEFAULT_NOTIF_PREFS.kinds } };
}

/** The defaults overlaid with the stored fields (and the stored kinds over the default kinds). */
export function parseNotifPrefs(stored: string | null | undefined): NotifPrefs {
  const prefs = defaultNotifPrefs();
  if (stored === null || stored === undefined) return prefs;
  const value = readJson(stored);
  if (value === null || typeof value !== "object" || Array.isArray(value)) return prefs;
  const o = value as Record<string, unknown>;
  const { kinds, ...rest } = o;
  return { ...prefs, ...(rest as Partial<NotifPrefs>), kinds: { ...prefs.kinds, ...(asObject(kinds) as Record<string, boolean>) } };
}

export async function loadNotifPrefs(): Promise<NotifPrefs> {
  return parseNotifPrefs(await db.settingGet(NOTIF_PREFS_KEY));
}

export function saveNotifPrefs(prefs: NotifPrefs): Promise<null> {
  return db.settingSet(NOTIF_PREFS_KEY, JSON.stringify(prefs));
}

export function resetNotifPrefs(): Promise<null> {
  return saveNotifPrefs(defaultNotifPrefs());
}

/** Minutes since midnight of "HH:MM", or null when a part is not a number. */
function clockMinutes(text: unknown): number | null {
  const [h, m] = String(text ?? "").split(":");
  const hours = Number(h);
  const minutes = Number(m);
  if (h === undefined || m === undefined || h.trim() === "" || m.trim() === "") return null;
  return Number.isFinite(hours) && Number.isFinite(minutes) ? hours * 60 + minutes : null;
}

/** Whether `now` (local time) lies in the quiet window; the window may cross midnight. */
export function isQuietNow(prefs: Pick<NotifPrefs, "quietHoursEnabled" | "quietFrom" | "quietTo">, now: Date): boolean {
  if (!prefs.quietHoursEnabled) return false;
  const f = clockMinutes(prefs.quietFrom);
  const t = clockMinutes(prefs.quietTo);
  if (f === null || t === null || f === t) return false;
  const n = now.getHours() * 60 + now.getMinutes();
  return f < t ? f <= n && n < t : n >= f || n < t;
}

/** Whether the kind's switch lets its reminders show. */
export function kindEnabled(prefs: Pick<NotifPrefs, "kinds">, kind: string): boolean {
  return prefs.kinds[kind] !== false;
}
