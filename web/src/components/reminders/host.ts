// The reminder engine's host: schedule commands, preferences, snoozes and notifications over db
// and desktop, plus the notification permission test other pieces share.
import { db } from "@/lib/db";
import { desktop } from "@/lib/desktop";
import type { EngineHost } from "@/lib/reminders/engine";
import { loadNotifPrefs } from "@/lib/reminders/notifPrefs";
import { SNOOZES_KEY } from "@/lib/reminders/snoozes";
import { playChime } from "./chime";

export const engineHost: EngineHost = {
  list: (range) => db.scheduleList(range),
  markFired: (id, at) => db.scheduleMarkFired(id, at),
  upsert: (ev) => {
    const { created_at: _c, updated_at: _u, ...payload } = ev as typeof ev & { created_at?: string; updated_at?: string };
    return db.scheduleUpsert(payload);
  },
  loadPrefs: loadNotifPrefs,
  notify: (title, body) => desktop.notify(title, body),
  readSnoozes: () => db.settingGet(SNOOZES_KEY),
  writeSnoozes: (text) => db.settingSet(SNOOZES_KEY, text),
  chime: playChime,
};

/** Whether desktop notifications may be shown now, without asking. Failures read as no. */
export async function notificationsGranted(): Promise<boolean> {
  try {
    return (await desktop.notificationPermission()) === "granted";
  } catch {
    return false;
  }
}

/** At start: the known decision, else one request; only "granted" counts. */
export async function establishPermission(): Promise<boolean> {
  try {
    if ((await desktop.notificationPermission()) === "granted") return true;
    return (await desktop.notificationRequest()) === "granted";
  } catch {
    return false;
  }
}

const ignore = () => undefined;

/** Brings the window up, full screen and above other windows; each step may fail on its own. */
export async function enterTakeoverWindow(): Promise<void> {
  await desktop.show().catch(ignore);
  await desktop.unminimize().catch(ignore);
  await desktop.setFullscreen(true).catch(ignore);
  await desktop.setAlwaysOnTop(true).catch(ignore);
  await desktop.setFocus().catch(ignore);
}

export async function leaveTakeoverWindow(): Promise<void> {
  await desktop.setFullscreen(false).catch(ignore);
  await desktop.setAlwaysOnTop(false).catch(ignore);
}
