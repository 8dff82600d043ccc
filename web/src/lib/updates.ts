// The background update check: which address to ask, whether to show the notice, and the once-
// per-version desktop notification.
import type { UpdateInfo } from "./db";

export const UPDATE_CHECK_MS = 21_600_000;

export interface UpdateHost {
  /** The built-in background manifest address. */
  defaultManifestUrl(): Promise<string>;
  readSetting(key: "update_manifest_url" | "update_dismissed_version" | "update_notified_version"): Promise<string>;
  writeSetting(key: "update_notified_version" | "update_dismissed_version", value: string): Promise<unknown>;
  check(url: string): Promise<UpdateInfo>;
  notificationsGranted(): Promise<boolean>;
  notify(title: string, body: string): Promise<unknown>;
}

export function firstLine(notes: string | null): string {
  return (notes ?? "").split(/\r?\n/)[0] ?? "";
}

export function updateNotification(info: Pick<UpdateInfo, "latest" | "notes">): { title: string; body: string } {
  return {
    title: `Update ready — Vantoro ${info.latest}`,
    body: `Reinstall to get the newest build. ${firstLine(info.notes)}`,
  };
}

const ignore = () => undefined;

/** Runs one background check; answers what the notice shows, or null. Never rejects. */
export async function backgroundCheck(host: UpdateHost): Promise<UpdateInfo | null> {
  try {
    const stored = (await host.readSetting("update_manifest_url")).trim();
    const url = stored || (await host.defaultManifestUrl());
    const info = await host.check(url);
    if (!info.is_newer) return null;
    if ((await host.readSetting("update_dismissed_version")) === info.latest) return null;
    if ((await host.readSetting("update_notified_version").catch(() => "")) !== info.latest) {
      if (await host.notificationsGranted()) {
        const { title, body } = updateNotification(info);
        await host.notify(title, body).catch(ignore);
      }
      await host.writeSetting("update_notified_version", info.latest).catch(ignore);
    }
    return info;
  } catch {
    return null;
  }
}
