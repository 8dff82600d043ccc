// The reminder engine and the update notice in a real browser against the harness, with the page's
// clock under the test's control: what fires when, what is stored, the takeover and its snooze.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { startManifestStandIn, type ManifestStandIn } from "./manifest-standin";
import { openBrowser, startHarness, type Browser, type Harness } from "./support";

let h: Harness;
let b: Browser;
let page: Page;

const at = (hh: number, mm = 0, ss = 0, d = 7) => new Date(2026, 0, d, hh, mm, ss);

interface Stored {
  id: string;
  start_iso: string;
  last_fired_iso: string | null;
}

beforeAll(async () => {
  h = await startHarness();
  b = await openBrowser();
  page = b.page;
  // Desktop notifications as the page's host sees them: granted, and recorded.
  await b.context.addInitScript(() => {
    const shown: [string, string][] = [];
    class RecordingNotification {
      static permission = "granted";
      static requestPermission = async () => "granted";
      constructor(title: string, opts?: { body?: string }) {
        shown.push([title, opts?.body ?? ""]);
      }
    }
    Object.defineProperty(window, "Notification", { value: RecordingNotification, configurable: true });
    (window as unknown as { __shown: unknown }).__shown = shown;
    // Chimes as the page makes them: each audio context counted, and its tones.
    const chimes: number[] = [];
    const RealContext = window.AudioContext;
    class CountingContext extends RealContext {
      constructor() {
        super();
        chimes.push(0);
      }
      createOscillator() {
        chimes[chimes.length - 1] += 1;
        return super.createOscillator();
      }
    }
    Object.defineProperty(window, "AudioContext", { value: CountingContext, configurable: true });
    (window as unknown as { __chimes: unknown }).__chimes = chimes;
  });
  await page.clock.install({ time: at(8) });
});

afterAll(async () => {
  await b?.close();
  await h?.stop();
});

beforeEach(async () => {
  await h.invoke("db_reset");
});

const seed = (payload: Record<string, unknown>) =>
  h.invoke<string>("schedule_upsert", { payload: { notify_before_min: 0, os_notify: 1, full_screen: 0, ...payload } });
const events = () => h.invoke<Stored[]>("schedule_list", { fromIso: null, toIso: null });
const shown = () => page.evaluate(() => (window as unknown as { __shown: [string, string][] }).__shown);
const chimes = () => page.evaluate(() => (window as unknown as { __chimes: number[] }).__chimes);
const takeover = () => page.getByTestId("takeover");
const takeoverTitle = () => takeover().locator("#takeover-title").textContent();

/** Opens the app at `time` (the engine ticks at once) and lets the first tick finish. */
async function openAt(time: Date) {
  await page.clock.setSystemTime(time);
  await page.goto(new URL("/", h.url).toString());
  await page.getByTestId("topbar").waitFor();
  await page.clock.runFor(1000);
  await page.waitForTimeout(300);
}

/** Advances the page clock, then lets the ticks' host calls settle. */
async function advance(ms: number) {
  await page.clock.runFor(ms);
  await page.waitForTimeout(300);
}

describe("firing", () => {
  it("a one-off event notifies, takes over, is stamped, and never fires again", async () => {
    await seed({ id: "dw", title: "Write the memo", kind: "deep-work", start_iso: at(14).toISOString(), notify_before_min: 10, full_screen: 1 });
    await openAt(at(13, 49, 40));
    expect(await takeover().count()).toBe(0);
    await advance(30_000);
    await takeover().waitFor();
    expect(await takeoverTitle()).toBe("Write the memo");
    await takeover().getByText("Scheduled reminder").waitFor();
    await expect.poll(shown).toEqual([["Write the memo", "Deep work block starting."]]);
    const [ev] = await events();
    expect(Date.parse(ev.last_fired_iso!)).toBeGreaterThanOrEqual(at(13, 50).getTime());

    // The counter runs on the page's clock, which also moves with real time on a busy machine.
    const elapsed = async () => {
      const text = (await takeover().getByTestId("takeover-elapsed").textContent()) ?? "";
      expect(text).toMatch(/^\d\d:\d\d$/);
      return Number(text.slice(0, 2)) * 60 + Number(text.slice(3));
    };
    const before = await elapsed();
    await advance(3000);
    expect(await elapsed()).toBeGreaterThanOrEqual(before + 3);
    await page.keyboard.press("Escape");
    await takeover().waitFor({ state: "detached" });

    // A restart inside the window: the stored stamp holds.
    await openAt(at(13, 51));
    await advance(30_000);
    expect(await takeover().count()).toBe(0);
  });

  it("opened after the five-minute window, nothing fires", async () => {
    await seed({ title: "Missed", start_iso: at(14).toISOString(), notify_before_min: 10, full_screen: 1 });
    await openAt(at(13, 56));
    await advance(60_000);
    expect([await takeover().count(), await shown()]).toEqual([0, []]);
    expect((await events())[0].last_fired_iso).toBeNull();
  });

  it("bedtime has its own look; the cross appears after a moment and dismisses", async () => {
    await seed({ title: "Lights out", kind: "bedtime", start_iso: at(22, 30).toISOString(), full_screen: 1, os_notify: 0, description: "Phone away" });
    await openAt(at(22, 30, 5));
    await takeover().waitFor();
    expect(await takeover().getAttribute("data-look")).toBe("bedtime");
    await takeover().getByText("Wind-down reminder").waitFor();
    await takeover().getByText("Phone away").waitFor();
    expect(await shown()).toEqual([]);
    const cross = takeover().getByRole("button", { name: "Dismiss" });
    await expect.poll(() => cross.evaluate((e) => getComputedStyle(e).opacity), { timeout: 4000 }).toBe("1");
    await takeover().getByRole("button", { name: "Okay, winding down" }).waitFor();
    await cross.click();
    await takeover().waitFor({ state: "detached" });
  });

  it("quiet hours stamp the 06:59 event silently and let the 07:00 one through", async () => {
    await h.invoke("setting_set", { key: "notif_prefs", value: JSON.stringify({ quietHoursEnabled: true, quietFrom: "23:00", quietTo: "07:00" }) });
    await seed({ id: "q", title: "Too early", start_iso: at(6, 59).toISOString(), full_screen: 1 });
    await seed({ id: "w", title: "Wake", start_iso: at(7).toISOString(), full_screen: 1 });
    await openAt(at(6, 59, 30));
    expect([await takeover().count(), await shown()]).toEqual([0, []]);
    expect((await events()).find((e) => e.id === "q")!.last_fired_iso).not.toBeNull();
    await advance(30_000);
    await takeover().waitFor();
    expect(await takeoverTitle()).toBe("Wake");
  });

  it("a switched-off kind is stamped silently; a custom kind without a switch fires", async () => {
    await h.invoke("setting_set", { key: "notif_prefs", value: JSON.stringify({ kinds: { meeting: false } }) });
    await seed({ id: "m", title: "Sync", kind: "meeting", start_iso: at(11).toISOString() });
    await seed({ id: "g", title: "Gym", kind: "gym", start_iso: at(11).toISOString() });
    await openAt(at(11, 0, 20));
    await expect.poll(shown).toEqual([["Gym", "Scheduled event"]]);
    expect((await events()).every((e) => e.last_fired_iso !== null)).toBe(true);
  });

  it("of two full-screen events due together, the second replaces the first at the next tick", async () => {
    await seed({ title: "First", start_iso: at(15).toISOString(), full_screen: 1, os_notify: 0 });
    await seed({ title: "Second", start_iso: at(15, 0, 1).toISOString(), full_screen: 1, os_notify: 0 });
    await openAt(at(15, 0, 10));
    expect(await takeoverTitle()).toBe("First");
    await advance(30_000);
    await expect.poll(takeoverTitle).toBe("Second");
  });

  it("with takeovers switched off only the notification shows", async () => {
    await h.invoke("setting_set", { key: "notif_prefs", value: JSON.stringify({ fullscreenEnabled: false }) });
    await seed({ title: "Both", start_iso: at(16).toISOString(), full_screen: 1, description: "Details" });
    await openAt(at(16, 0, 5));
    await expect.poll(shown).toEqual([["Both", "Details"]]);
    expect(await takeover().count()).toBe(0);
  });
});

describe("snooze", () => {
  it("a one-off event comes back five minutes later", async () => {
    await seed({ id: "o", title: "Call back", start_iso: at(9).toISOString(), full_screen: 1, os_notify: 0 });
    await openAt(at(9, 0, 5));
    await takeover().waitFor();
    const now = await page.evaluate(() => Date.now());
    await takeover().getByRole("button", { name: "Snooze 5 min" }).click();
    await takeover().waitFor({ state: "detached" });
    const [ev] = await events();
    // Five minutes from the click (the page clock runs on between reading it and the click).
    expect(Date.parse(ev.start_iso) - now).toBeGreaterThanOrEqual(300_000);
    expect(Date.parse(ev.start_iso) - now).toBeLessThan(305_000);
    expect(ev.last_fired_iso).toBeNull();
    await advance(270_000);
    expect(await takeover().count()).toBe(0);
    await advance(60_000);
    await takeover().waitFor();
  });

  it("a recurring occurrence comes back five minutes later and the series keeps its time", async () => {
    const start = at(9, 0, 0, 5).toISOString();
    await seed({ id: "r", title: "Meds", recurrence: "daily", start_iso: start, full_screen: 1, os_notify: 0 });
    await openAt(at(9, 0, 5));
    await takeover().waitFor();
    await takeover().getByRole("button", { name: "Snooze 5 min" }).click();
    await takeover().waitFor({ state: "detached" });
    expect((await events())[0].start_iso).toBe(start);
    expect(JSON.parse((await h.invoke<string>("setting_get", { key: "reminder_snoozes" })) ?? "[]")).toMatchObject([{ id: "r" }]);
    await advance(270_000);
    expect(await takeover().count()).toBe(0);
    await advance(60_000);
    await takeover().waitFor();
    await takeover().getByRole("button", { name: "Got it" }).click();
    await advance(120_000);
    expect(await takeover().count()).toBe(0);
  });
});

describe("the snooze length and sound from the settings", () => {
  it("snoozes for the chosen minutes and chimes only while sound is on", async () => {
    await h.invoke("setting_set", { key: "notif_prefs", value: JSON.stringify({ snoozeMinutes: 15, soundEnabled: true }) });
    await seed({ id: "o", title: "Stretch", start_iso: at(9).toISOString(), full_screen: 1, os_notify: 0 });
    await openAt(at(9, 0, 5));
    await takeover().waitFor();
    expect(await chimes()).toEqual([2]);
    const now = await page.evaluate(() => Date.now());
    await takeover().getByRole("button", { name: "Snooze 15 min" }).click();
    await takeover().waitFor({ state: "detached" });
    const [ev] = await events();
    expect(Date.parse(ev.start_iso) - now).toBeGreaterThanOrEqual(900_000);
    expect(Date.parse(ev.start_iso) - now).toBeLessThan(905_000);

    await h.invoke("setting_set", { key: "notif_prefs", value: JSON.stringify({ soundEnabled: false }) });
    await seed({ title: "Quiet one", start_iso: at(11).toISOString(), full_screen: 1, os_notify: 0 });
    await openAt(at(11, 0, 5));
    await takeover().waitFor();
    expect(await takeover().getByRole("button", { name: "Snooze 5 min" }).count()).toBe(1);
    expect(await chimes()).toEqual([]);
  });
});

describe("update notice", () => {
  let manifests: ManifestStandIn;

  beforeAll(async () => {
    manifests = await startManifestStandIn();
  });

  afterAll(() => manifests.close());

  const useManifest = (manifest: Record<string, unknown>) => {
    manifests.answer = { manifest };
    return h.invoke("setting_set", { key: "update_manifest_url", value: ` ${manifests.url} ` });
  };
  const notice = () => page.getByTestId("update-notice");

  it("shows a newer build once per version, notifies once, and stays away after Later", async () => {
    await useManifest({ version: "0.2.0", notes: "Faster search\nNew theme", download_url: "https://example.invalid/vantoro.deb" });
    await openAt(at(12));
    await notice().waitFor();
    expect(await notice().textContent()).toContain("v0.1.3  →  v0.2.0");
    await notice().getByText("Reinstall to pick up the newest build. Your data stays put.").waitFor();
    await expect.poll(shown).toEqual([["Update ready — Vantoro 0.2.0", "Reinstall to get the newest build. Faster search"]]);
    expect(await h.invoke("setting_get", { key: "update_notified_version" })).toBe("0.2.0");

    await notice().getByRole("button", { name: "What's new" }).click();
    expect(await notice().getByTestId("update-notes").innerText()).toBe("Faster search\nNew theme");
    await notice().getByRole("button", { name: "Hide" }).click();
    await notice().getByRole("button", { name: "Reinstall" }).click();
    await notice().getByRole("button", { name: "Opening…" }).waitFor();
    expect(await page.evaluate(() => (window as unknown as { __vantoroHarness: { opened: string[] } }).__vantoroHarness.opened)).toEqual([
      "https://example.invalid/vantoro.deb",
    ]);

    // A restart before dismissing: the notice again, but no second notification.
    await openAt(at(12, 5));
    await notice().waitFor();
    expect(await shown()).toEqual([]);
    await notice().getByRole("button", { name: "Later" }).click();
    await notice().waitFor({ state: "detached" });
    expect(await h.invoke("setting_get", { key: "update_dismissed_version" })).toBe("0.2.0");
    await openAt(at(12, 10));
    expect(await notice().count()).toBe(0);

    // A newer version brings it back, with "Got it" when there is nothing to download.
    await useManifest({ version: "v0.3.0" });
    await openAt(at(12, 15));
    await notice().waitFor();
    expect(await notice().textContent()).toContain("v0.1.3  →  vv0.3.0");
    expect(await notice().getByRole("button", { name: "What's new" }).count()).toBe(0);
    await notice().getByRole("button", { name: "Got it" }).click();
    await notice().waitFor({ state: "detached" });
  });

  it("a version that is not newer shows nothing", async () => {
    await useManifest({ version: "0.1.3-beta.2" });
    await openAt(at(12));
    await page.waitForTimeout(500);
    expect(await notice().count()).toBe(0);
  });
});
