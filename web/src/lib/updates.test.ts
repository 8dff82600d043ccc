// The background update check against an in-memory host.
import { beforeEach, describe, expect, it } from "vitest";
import type { UpdateInfo } from "./db";
import { backgroundCheck, updateNotification, type UpdateHost } from "./updates";

let settings: Record<string, string>;
let checked: string[];
let notes: [string, string][];
let answer: UpdateInfo | Error;
let granted: boolean;

const host: UpdateHost = {
  defaultManifestUrl: async () => "https://releases.example/updates.json",
  readSetting: async (k) => settings[k] ?? "",
  writeSetting: async (k, v) => void (settings[k] = v),
  check: async (url) => {
    checked.push(url);
    if (answer instanceof Error) throw answer;
    return answer;
  },
  notificationsGranted: async () => granted,
  notify: async (t, b) => void notes.push([t, b]),
};

const newer = (latest = "0.2.0", notes: string | null = "Faster search\nNew theme"): UpdateInfo => ({
  current: "0.1.3",
  latest,
  is_newer: true,
  download_url: null,
  notes,
});

beforeEach(() => {
  settings = {};
  checked = [];
  notes = [];
  answer = newer();
  granted = true;
});

describe("background update check", () => {
  it("asks the stored address, trimmed, or the built-in one when blank", async () => {
    settings.update_manifest_url = "  http://127.0.0.1:9/u.json ";
    await backgroundCheck(host);
    settings.update_manifest_url = "   ";
    await backgroundCheck(host);
    expect(checked).toEqual(["http://127.0.0.1:9/u.json", "https://releases.example/updates.json"]);
  });

  it("shows the notice and notifies once per version", async () => {
    expect(await backgroundCheck(host)).toMatchObject({ latest: "0.2.0" });
    expect(await backgroundCheck(host)).toMatchObject({ latest: "0.2.0" });
    expect(notes).toEqual([["Update ready — Vantoro 0.2.0", "Reinstall to get the newest build. Faster search"]]);
    expect(settings.update_notified_version).toBe("0.2.0");
    answer = newer("0.3.0", null);
    await backgroundCheck(host);
    expect(notes[1]).toEqual(["Update ready — Vantoro 0.3.0", "Reinstall to get the newest build. "]);
  });

  it.each([
    ["not newer", () => void (answer = { ...newer(), is_newer: false })],
    ["dismissed version", () => void (settings.update_dismissed_version = "0.2.0")],
    ["a failed check", () => void (answer = new Error("fetch manifest: refused"))],
  ])("%s shows nothing", async (_, arrange) => {
    arrange();
    expect(await backgroundCheck(host)).toBeNull();
    expect(notes).toEqual([]);
  });

  it("without permission the notice still shows, and the version counts as notified", async () => {
    granted = false;
    expect(await backgroundCheck(host)).not.toBeNull();
    expect([notes, settings.update_notified_version]).toEqual([[], "0.2.0"]);
  });

  it("keeps a leading v of the manifest in the title", () => {
    expect(updateNotification({ latest: "v0.2.0", notes: null }).title).toBe("Update ready — Vantoro v0.2.0");
  });
});
