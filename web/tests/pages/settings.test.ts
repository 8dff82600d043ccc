// The settings page in a real browser against the harness, a stand-in AI service and a GitHub
// stand-in: every section's writes checked on screen and in the store.
import { readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { startGithubStandIn, type GithubStandIn } from "./github-standin";
import { startManifestStandIn, type ManifestAnswer, type ManifestStandIn } from "./manifest-standin";
import { openBrowser, startAiStandIn, startHarness, type AiStandIn, type Browser, type Harness } from "./support";

const AI_KEY = "sk-ant-api03-settings-test-0123456789";
const GH_TOKEN = "ghp_" + "a".repeat(36);

let ai: AiStandIn;
let gh: GithubStandIn;
let manifests: ManifestStandIn;
let h: Harness;
let b: Browser;
let page: Page;

beforeAll(async () => {
  if (process.env.VANTORO_TEST_KEYRING !== "1") {
    throw new Error("storing the secrets needs a private Secret Service: run under tests/support/with-keyring.sh");
  }
  ai = await startAiStandIn();
  gh = await startGithubStandIn();
  manifests = await startManifestStandIn();
  h = await startHarness({ anthropicUrl: ai.url, githubUrl: gh.url, sourceManifestUrl: manifests.url });
  b = await openBrowser();
  page = b.page;
  // The browser's notifications, driven by the test: "vantoro-test:permission" is the state, and
  // "vantoro-test:answer" what a request answers ("throw" fails it); shown ones are recorded.
  await b.context.addInitScript(() => {
    const stateKey = "vantoro-test:permission";
    const shown: [string, string][] = [];
    class ScriptedNotification {
      static get permission() {
        return localStorage.getItem(stateKey) ?? "default";
      }
      static async requestPermission() {
        const answer = localStorage.getItem("vantoro-test:answer") ?? "denied";
        if (answer === "throw") throw new Error("no notification service");
        localStorage.setItem(stateKey, answer);
        return answer;
      }
      constructor(title: string, opts?: { body?: string }) {
        shown.push([title, opts?.body ?? ""]);
      }
    }
    Object.defineProperty(window, "Notification", { value: ScriptedNotification, configurable: true });
    (window as unknown as { __shown: unknown }).__shown = shown;
  });
});

afterAll(async () => {
  await b?.close();
  await h?.invoke("anthropic_key_set", { value: "" }).catch(() => {});
  await h?.invoke("github_pat_set", { value: "" }).catch(() => {});
  await h?.stop();
  await ai?.close();
  await gh?.close();
  await manifests?.close();
});

beforeEach(async () => {
  await h.invoke("db_reset");
  await h.invoke("anthropic_key_set", { value: "" });
  await h.invoke("github_pat_set", { value: "" });
  ai.requests = [];
  ai.reply = () => ({ text: "pong" });
  gh.reset();
  manifests.requests = [];
  manifests.answer = { manifest: { version: "0.1.3" } };
});

const setting = (key: string) => h.invoke<string | null>("setting_get", { key });
const toast = (text: string) => page.locator("[data-sonner-toast]").filter({ hasText: text }).first();
const toastCount = () => page.locator("[data-sonner-toast]").count();

async function openSection(label: string) {
  await page.goto(new URL("/settings", h.url).toString());
  await page.getByRole("tab", { name: "Profile" }).waitFor();
  await page.getByRole("tab", { name: label, exact: true }).click();
}

describe("page", () => {
  it("lists the sections in order, Profile first, and moves with the arrow keys", async () => {
    await openSection("Profile");
    expect(await page.getByRole("tab").allTextContents()).toEqual([
      "Profile",
      "Privacy & handle",
      "Team space",
      "Appearance",
      "API keys",
      "Notifications",
      "Focus & quiet",
      "Customer plans",
      "Data",
      "About",
    ]);
    expect(await page.getByRole("tab", { selected: true }).textContent()).toBe("Profile");
    await page.getByRole("heading", { name: "Settings" }).waitFor();
    await page.getByText(/^Vantoro v\d+\.\d+\.\d+$/).waitFor();
    await page.getByRole("tab", { name: "Profile" }).focus();
    await page.keyboard.press("ArrowDown");
    await page.getByText("Sign in from the welcome screen to edit your public profile.").waitFor();
    await page.getByText("Sign in to manage your public handle and DM privacy.").waitFor();
    await page.keyboard.press("End");
    expect(await page.getByRole("tab", { selected: true }).textContent()).toBe("About");
  });
});

describe("profile", () => {
  it("saves the five fields trimmed and shows them again after a reload", async () => {
    await openSection("Profile");
    const values: [string, string, string][] = [
      ["Name", "  Orlek  ", "profile_name"],
      ["Role", " Founder", "profile_role"],
      ["Company", "Vantoro Labs ", "profile_company"],
      ["Product", "\tVantoro", "profile_product"],
      ["What is this business?", "  Helps founders ship.\n", "profile_business"],
    ];
    for (const [label, value] of values) await page.getByLabel(label, { exact: true }).fill(value);
    await page.getByRole("button", { name: "Save profile" }).click();
    await toast("Profile saved").waitFor();
    for (const [, value, key] of values) expect(await setting(key)).toBe(value.trim());
    await page.reload();
    await page.getByLabel("Name", { exact: true }).waitFor();
    expect(await page.getByLabel("Name", { exact: true }).inputValue()).toBe("Orlek");
    expect(await page.getByLabel("What is this business?").getAttribute("placeholder")).toBe(
      "Who it serves, what it solves, how it makes money.",
    );
  });
});

describe("appearance", () => {
  it("a theme card switches the theme at once and is marked Active", async () => {
    await openSection("Appearance");
    await page.getByRole("button", { name: "Space theme" }).click();
    expect(await page.evaluate(() => [document.documentElement.dataset.theme, localStorage.getItem("vantoro:theme")])).toEqual([
      "space",
      "space",
    ]);
    expect(await page.getByRole("button", { name: "Space theme" }).getAttribute("aria-pressed")).toBe("true");
    await page.getByRole("button", { name: "Space theme" }).getByText("Active").waitFor();
    await page.getByRole("button", { name: "Dark theme" }).click();
  });

  it("compact density is stored, tightens the spacing scale, and is in place at the next start's first paint", async () => {
    await openSection("Appearance");
    const step = () => page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue("--spacing").trim());
    expect(await step()).toBe("4px");
    await page.getByRole("radio", { name: /Compact/ }).click();
    await expect.poll(() => setting("ui_density")).toBe("compact");
    expect(await step()).toBe("3.5px");
    expect(await page.evaluate(() => localStorage.getItem("vantoro:density"))).toBe("compact");

    // The first frame of the next start already has it, on a page that is not the settings page.
    await b.context.addInitScript(() => {
      requestAnimationFrame(() => {
        (window as unknown as { __density: unknown }).__density = document.documentElement.getAttribute("data-density");
      });
    });
    await page.goto(new URL("/customers", h.url).toString());
    expect(await (await page.waitForFunction(() => (window as unknown as { __density?: string }).__density)).jsonValue()).toBe(
      "compact",
    );

    // The stored setting wins over the local mirror (an imported database may say otherwise).
    await h.invoke("setting_set", { key: "ui_density", value: "comfortable" });
    await page.reload();
    await expect.poll(() => page.evaluate(() => document.documentElement.dataset.density)).toBe("comfortable");
    expect(await page.evaluate(() => localStorage.getItem("vantoro:density"))).toBe("comfortable");
  });
});

describe("API keys", () => {
  const unlock = async () => {
    await openSection("API keys");
    await page.getByLabel("Gate word").fill("  WALNUT ");
    await page.getByRole("button", { name: "Unlock" }).click();
    await page.getByText("Keys unlocked for this session.").waitFor();
  };
  const card = (name: string) => page.getByRole("region", { name, exact: true });

  it.each(["almond", "walnuts", ""])("the gate stays closed for %j", async (word) => {
    await openSection("API keys");
    await page.getByText("Sensitive area").waitFor();
    await page.getByLabel("Gate word").fill(word);
    await page.getByLabel("Gate word").press("Enter");
    await page.getByRole("button", { name: "Unlock" }).click();
    expect(await page.getByText("Keys unlocked for this session.").count()).toBe(0);
    expect(await page.getByLabel("Gate word").getAttribute("placeholder")).toBe("Type walnut to proceed");
  });

  it("the gate stays open across sections until the page is left", async () => {
    await unlock();
    await page.getByRole("tab", { name: "Data" }).click();
    await page.getByRole("tab", { name: "API keys" }).click();
    await page.getByText("Keys unlocked for this session.").waitFor();
    await page.goto(new URL("/", h.url).toString());
    await openSection("API keys");
    await page.getByText("Unlock API keys").waitFor();
  });

  it("an AI key is checked trimmed, then stored; the field is cleared and the key never shown", async () => {
    await unlock();
    const field = page.getByLabel("Anthropic API key");
    // The key's state arrives from the host after the unlock: wait for it rather than sample it.
    await card("Anthropic").getByText("Not set").waitFor();
    expect(await field.getAttribute("placeholder")).toBe("sk-ant-…");
    expect(await card("Anthropic").getByRole("button", { name: "Save" }).isDisabled()).toBe(true);
    await field.fill(`  ${AI_KEY}  `);
    await card("Anthropic").getByRole("button", { name: "Save" }).click();
    await toast("Key verified and saved").waitFor();
    expect(ai.requests.at(-1)?.headers["x-api-key"]).toBe(AI_KEY);
    expect(await h.invoke("anthropic_key_has")).toBe(true);
    expect(await field.inputValue()).toBe("");
    // The card learns of the stored key from the host after the save: wait for it.
    await card("Anthropic").getByText("Connected").waitFor();
    expect(await field.getAttribute("placeholder")).toBe("•••••••••• (enter new to replace)");
    expect(await card("Anthropic").getByRole("button", { name: "Replace" }).count()).toBe(1);
    expect(await page.content()).not.toContain(AI_KEY);

    await card("Anthropic").getByRole("button", { name: "Clear" }).click();
    await toast("Cleared").waitFor();
    expect(await h.invoke("anthropic_key_has")).toBe(false);
    await card("Anthropic").getByText("Not set").waitFor();
  });

  it("a key the service refuses stores nothing and says so", async () => {
    await unlock();
    ai.reply = () => ({ text: "invalid x-api-key", status: 401 });
    await page.getByLabel("Anthropic API key").fill(AI_KEY);
    await page.getByLabel("Anthropic API key").press("Enter");
    await toast("Anthropic rejected this key as invalid.").waitFor();
    expect(await h.invoke("anthropic_key_has")).toBe(false);
    // What was typed stays for another try.
    expect(await page.getByLabel("Anthropic API key").inputValue()).toBe(AI_KEY);
  });

  it("a blank entry gets its message and sends nothing", async () => {
    await unlock();
    await page.getByLabel("Anthropic API key").fill("   ");
    await page.getByLabel("Anthropic API key").press("Enter");
    await toast("Paste a key first").waitFor();
    await page.getByLabel("GitHub token").fill(" ");
    await page.getByLabel("GitHub token").press("Enter");
    await toast("Paste a token first").waitFor();
    expect(ai.requests).toHaveLength(0);
    expect(gh.requests).toHaveLength(0);
  });

  it("the model choice is stored and shown", async () => {
    await unlock();
    const model = page.getByRole("combobox", { name: "Model" });
    expect(await model.textContent()).toContain("Claude Sonnet 4.5 · balanced");
    await model.click();
    await page.getByRole("option", { name: "Claude Haiku 4.5 · fastest" }).click();
    await toast("Model updated").waitFor();
    expect(await setting("ai_model")).toBe("claude-haiku-4-5-20251001");
  });

  it("a GitHub token is checked, stored with its facts, shown, and cleared with them", async () => {
    gh.token = GH_TOKEN;
    gh.scopes = "repo, read:org, ";
    await unlock();
    await page.getByLabel("GitHub token").fill(` ${GH_TOKEN} `);
    await card("GitHub").getByRole("button", { name: "Save" }).click();
    await toast("Token verified — orlek").waitFor();
    expect(gh.requests.at(-1)?.headers.authorization).toBe(`Bearer ${GH_TOKEN}`);
    expect(await h.invoke("github_pat_get")).toBe(GH_TOKEN);
    expect(JSON.parse((await setting("github_token_info")) ?? "")).toEqual({
      login: "orlek",
      name: "Orlek Founder",
      avatar_url: null,
      scopes: ["repo", "read:org"],
      token_kind: "classic",
    });
    const info = page.getByTestId("token-info");
    await info.getByText("orlek", { exact: true }).waitFor();
    expect(await info.getByText("classic").count()).toBe(1);
    expect(await info.getByText("read:org").count()).toBe(1);

    await card("GitHub").getByRole("button", { name: "Clear" }).click();
    await toast("Cleared").waitFor();
    expect(await h.invoke("github_pat_get")).toBeNull();
    expect(await setting("github_token_info")).toBe("");
    await info.waitFor({ state: "detached" });
  });

  it("a revoked GitHub token is refused and nothing is stored", async () => {
    gh.token = "ghp_the-other-one-entirely-000000000000";
    await unlock();
    await page.getByLabel("GitHub token").fill(GH_TOKEN);
    await page.getByLabel("GitHub token").press("Enter");
    await toast("GitHub rejected this token (401). Revoked or mistyped.").waitFor();
    expect(await h.invoke("github_pat_get")).toBeNull();
    expect(await setting("github_token_info")).toBeNull();
  });

  it("the provider links open in the system browser", async () => {
    await unlock();
    await page.getByRole("button", { name: /Get a key from console\.anthropic\.com/ }).click();
    await page.getByRole("button", { name: /Create a fine-grained token on GitHub/ }).click();
    const opened = await page.evaluate(() => [...(window as unknown as { __vantoroHarness: { opened: string[] } }).__vantoroHarness.opened]);
    expect(opened.slice(-2)).toEqual(["https://console.anthropic.com/settings/keys", "https://github.com/settings/personal-access-tokens/new"]);
  });
});

describe("notifications and quiet hours", () => {
  const prefs = async () => JSON.parse((await setting("notif_prefs")) ?? "null");

  it.each([
    ["500", 120],
    ["", 5],
    ["45", 45],
  ])("a snooze entry of %j is stored as %d", async (entry, minutes) => {
    await h.invoke("setting_set", { key: "notif_prefs", value: JSON.stringify({ snoozeMinutes: 10 }) });
    await openSection("Notifications");
    const field = page.getByLabel("Snooze minutes");
    expect(await field.inputValue()).toBe("10");
    await field.fill(entry);
    await field.press("Enter");
    await expect.poll(async () => (await prefs())?.snoozeMinutes).toBe(minutes);
    expect(await field.inputValue()).toBe(String(minutes));
  });

  it("a kind switch and a delivery switch each store the whole record at once", async () => {
    await openSection("Notifications");
    await page.getByRole("switch", { name: "Meetings" }).click();
    await expect.poll(async () => (await prefs())?.kinds?.meeting).toBe(false);
    await page.getByRole("switch", { name: "Full-screen takeover" }).click();
    await expect.poll(async () => (await prefs())?.fullscreenEnabled).toBe(false);
    expect((await prefs()).kinds.meeting).toBe(false);
    expect((await prefs()).osEnabled).toBe(true);
  });

  it("quiet hours: times are disabled while off, stored when on, and Reset restores the defaults", async () => {
    await openSection("Focus & quiet");
    expect(await page.getByLabel("Start").isDisabled()).toBe(true);
    await page.getByRole("switch", { name: "Enable quiet hours" }).click();
    await expect.poll(async () => (await prefs())?.quietHoursEnabled).toBe(true);
    await page.getByText("On", { exact: true }).waitFor();
    await page.getByLabel("Start").fill("22:30");
    await expect.poll(async () => (await prefs())?.quietFrom).toBe("22:30");
    await page.getByRole("button", { name: "Reset" }).click();
    await toast("Notification preferences reset").waitFor();
    expect(await prefs()).toMatchObject({ quietHoursEnabled: false, quietFrom: "23:00", quietTo: "07:00", snoozeMinutes: 5 });
    await expect.poll(() => page.getByLabel("Start").inputValue()).toBe("23:00");
    expect(await page.getByLabel("Start").isDisabled()).toBe(true);
  });
});

describe("notification permission", () => {
  const scripted = (state: string, answer: string) =>
    page.evaluate(
      ([s, a]) => {
        localStorage.setItem("vantoro-test:permission", s);
        localStorage.setItem("vantoro-test:answer", a);
      },
      [state, answer],
    );
  const permissions = () => page.getByRole("region", { name: "Permissions" });
  const shownNotifications = () => page.evaluate(() => (window as unknown as { __shown: [string, string][] }).__shown);

  it("a granted request says so, and Send test shows the test notification", async () => {
    await page.goto(new URL("/settings", h.url).toString());
    // The reminder engine asks once when the shell starts: that first answer is a refusal.
    await scripted("default", "denied");
    await openSection("Notifications");
    await permissions().getByText("Not allowed").waitFor();
    await scripted("default", "granted");
    await permissions().getByRole("button", { name: "Request permission" }).click();
    await toast("Notifications enabled").waitFor();
    await permissions().getByText("Allowed", { exact: true }).waitFor();
    expect(await permissions().getByRole("button", { name: "Granted" }).isDisabled()).toBe(true);
    await permissions().getByRole("button", { name: "Send test" }).click();
    await expect.poll(shownNotifications).toEqual([["Vantoro test", "Notifications are working."]]);
  });

  it.each([
    ["a refusal marks it not granted without a toast", "denied", null],
    ["a failing request says Permission denied", "throw", "Permission denied"],
  ])("%s", async (_name, answer, message) => {
    await page.goto(new URL("/settings", h.url).toString());
    await scripted("default", answer);
    await openSection("Notifications");
    await permissions().getByRole("button", { name: "Request permission" }).click();
    if (message) await toast(message).waitFor();
    else await page.waitForTimeout(300);
    expect(await toastCount()).toBe(message ? 1 : 0);
    expect(await permissions().getByText("Not allowed").count()).toBe(1);
    expect(await permissions().getByRole("button", { name: "Send test" }).count()).toBe(0);
  });

  it("granted since the page opened: marked without a request or a toast", async () => {
    await page.goto(new URL("/settings", h.url).toString());
    await scripted("default", "throw");
    await openSection("Notifications");
    await permissions().getByText("Not allowed").waitFor();
    await scripted("granted", "throw");
    await permissions().getByRole("button", { name: "Request permission" }).click();
    await permissions().getByRole("button", { name: "Send test" }).waitFor();
    expect(await toastCount()).toBe(0);
  });
});

describe("customer plans", () => {
  const plans = async () => JSON.parse((await setting("customer_plans")) ?? "null");
  const chips = () => page.getByRole("list", { name: "Plans" }).locator("li");

  it("adds trimmed, refuses a duplicate, removes, and resets", async () => {
    await openSection("Customer plans");
    expect(await chips().allTextContents()).toEqual(["solo", "team", "team+"]);
    const field = page.getByLabel("New plan");
    await field.fill("  Pro $99/mo ");
    await field.press("Enter");
    await toast("Plan added").waitFor();
    expect(await plans()).toEqual(["solo", "team", "team+", "Pro $99/mo"]);
    await expect.poll(() => field.inputValue()).toBe("");

    await field.fill("team");
    await page.getByRole("button", { name: "Add" }).click();
    await toast("Plan already exists").waitFor();
    expect(await plans()).toHaveLength(4);

    for (const p of ["solo", "team", "team+"]) await page.getByRole("button", { name: `Remove ${p}`, exact: true }).click();
    await expect.poll(() => chips().allTextContents()).toEqual(["Pro $99/mo"]);
    expect(await plans()).toEqual(["Pro $99/mo"]);

    await page.getByRole("button", { name: "Reset" }).click();
    await toast("Reset to defaults").waitFor();
    expect(await plans()).toEqual(["solo", "team", "team+"]);
  });
});

describe("data", () => {
  type HarnessState = { dialogs: Record<string, unknown>[]; picks: (string | null)[] };
  const harnessState = () =>
    page.evaluate(() => {
      const s = (window as unknown as { __vantoroHarness: HarnessState }).__vantoroHarness;
      return { dialogs: [...s.dialogs], picks: [...s.picks] };
    });
  const queuePick = (path: string) =>
    page.evaluate((p) => (window as unknown as { __vantoroHarness: HarnessState }).__vantoroHarness.picks.push(p), path);

  it("shows the database path and exports it where the save picker says", async () => {
    await openSection("Data");
    const path = await h.invoke<string>("db_path_str");
    expect(await page.getByTestId("db-path").textContent()).toBe(path);

    // A cancelled picker sends nothing and says nothing.
    await page.getByRole("button", { name: "Export database" }).click();
    await expect.poll(async () => (await harnessState()).dialogs.length).toBe(1);
    expect((await harnessState()).dialogs[0]).toEqual({
      op: "dialog_save",
      title: "Export Vantoro database",
      defaultPath: "vantoro.db",
      filters: [{ name: "SQLite", extensions: ["db"] }],
    });
    await page.waitForTimeout(200);
    expect(await toastCount()).toBe(0);

    const target = join(h.dataDir, "backup.db");
    await queuePick(target);
    await page.getByRole("button", { name: "Export database" }).click();
    await toast("Database exported").waitFor();
    expect(await page.getByTestId("file-note").textContent()).toBe(`Written to ${target}`);
    expect(readFileSync(target).subarray(0, 15).toString()).toBe("SQLite format 3");
  });

  it("import asks first, then brings back an earlier export and shows it", async () => {
    await h.invoke("setting_set", { key: "profile_name", value: "Before" });
    await h.invoke("setting_set", { key: "customer_plans", value: JSON.stringify(["gold"]) });
    const backup = join(h.dataDir, "restore.db");
    rmSync(backup, { force: true });
    await h.invoke("db_export", { target: backup });
    await h.invoke("setting_set", { key: "profile_name", value: "After" });
    await h.invoke("setting_set", { key: "customer_plans", value: JSON.stringify(["silver"]) });

    await openSection("Customer plans");
    await page.getByText("silver").waitFor();
    await page.getByRole("tab", { name: "Data" }).click();

    // Declining the confirm box opens no picker.
    const asked: string[] = [];
    page.once("dialog", (d) => {
      asked.push(d.message());
      void d.dismiss();
    });
    await page.getByRole("button", { name: "Import database" }).click();
    await expect.poll(() => asked).toEqual(["This will REPLACE your current database. Continue?"]);
    expect((await harnessState()).dialogs).toHaveLength(0);

    await queuePick(backup);
    page.once("dialog", (d) => void d.accept());
    await page.getByRole("button", { name: "Import database" }).click();
    await toast("Database imported — reload to reflect").waitFor();
    expect(await page.getByTestId("file-note").textContent()).toBe(`Read from ${backup}`);
    expect((await harnessState()).dialogs.at(-1)).toEqual({
      op: "dialog_open",
      title: "Import Vantoro database",
      filters: [{ name: "SQLite", extensions: ["db"] }],
    });
    expect(await setting("profile_name")).toBe("Before");
    await page.getByRole("tab", { name: "Customer plans" }).click();
    await page.getByText("gold").waitFor();
    expect(await page.getByText("silver").count()).toBe(0);
  });

  it("an import that fails shows the host's text and names no file", async () => {
    const keep = join(h.dataDir, "keep.db");
    await h.invoke("db_export", { target: keep });
    await openSection("Data");
    await queuePick(join(h.dataDir, "missing.db"));
    page.once("dialog", (d) => void d.accept());
    await page.getByRole("button", { name: "Import database" }).click();
    await toast("io error: ").waitFor();
    expect(await page.getByTestId("file-note").count()).toBe(0);
    // Put the store back on a real file for the tests after this one.
    await h.invoke("db_import", { source: keep });
  });
});

describe("updates", () => {
  const panel = () => page.getByRole("region", { name: "Updates" });
  const badge = () => panel().locator("header [data-tone]");
  const result = () => panel().getByTestId("update-result");
  const checkNow = () => panel().getByRole("button", { name: "Check now" });
  const toasts = () => page.locator("[data-sonner-toast]").allInnerTexts();
  // What a check leaves behind: the badge, the result panel's rows, the toasts.
  const shown = async () => ({
    badge: await badge().innerText(),
    rows: (await result().count()) ? await result().locator("dt, dd").allInnerTexts() : null,
    toasts: await toasts(),
  });
  const untouched = async () => {
    expect(await setting("update_dismissed_version")).toBeNull();
    expect(await setting("update_notified_version")).toBeNull();
    expect(await page.getByTestId("update-notice").count()).toBe(0);
  };

  it("reads the source manifest, not the background check's address, and shows a newer build", async () => {
    // The background check's address answers too, so a mix-up would show.
    await h.invoke("setting_set", { key: "update_manifest_url", value: manifests.url + "?background" });
    await openSection("Data");
    await expect.poll(() => manifests.requests).toEqual([new URL(manifests.url).pathname + "?background"]);
    expect(await badge().innerText()).toBe("v0.1.3");
    expect(await panel().getByText("Vantoro is closed-source. Updates are distributed only through this official channel.").count()).toBe(1);
    manifests.answer = {
      manifest: { version: "0.2.0", notes: "Faster search\n\nNew theme", download_url: "https://example.invalid/vantoro.deb" },
    };
    await checkNow().click();
    await result().waitFor();
    await page.waitForTimeout(200);
    expect(await shown()).toEqual({
      badge: "v0.2.0 available",
      rows: ["Current", "v0.1.3", "Latest", "v0.2.0", "Faster search\n\nNew theme"],
      toasts: [],
    });
    expect(manifests.requests.slice(1)).toEqual([new URL(manifests.url).pathname]);
    await untouched();

    await panel().getByRole("button", { name: "github.com/orlek-dev/vantoro" }).click();
    const opened = await page.evaluate(() => [...(window as unknown as { __vantoroHarness: { opened: string[] } }).__vantoroHarness.opened]);
    expect(opened.at(-1)).toBe("https://github.com/orlek-dev/vantoro");
  });

  // The newest toast's text and kind.
  const newestToast = async () => {
    const t = page.locator('[data-sonner-toast][data-index="0"]');
    return (await t.count()) ? `${await t.getAttribute("data-type")}: ${await t.innerText()}` : "";
  };

  it("a version that is not newer is up to date", async () => {
    const cases: [string, Record<string, unknown>, string[]][] = [
      ["the same version", { version: "0.1.3", notes: null, download_url: null }, ["Current", "v0.1.3", "Latest", "v0.1.3"]],
      ["a pre-release of it", { version: "0.1.3-beta.2", notes: "Beta" }, ["Current", "v0.1.3", "Latest", "v0.1.3-beta.2", "Beta"]],
      ["an older one", { version: "v0.1.2" }, ["Current", "v0.1.3", "Latest", "vv0.1.2"]],
    ];
    await openSection("Data");
    for (const [name, manifest, rows] of cases) {
      manifests.answer = { manifest };
      const before = manifests.requests.length;
      await checkNow().click();
      await expect.poll(() => manifests.requests.length, { message: name }).toBe(before + 1);
      await expect.poll(async () => (await shown()).rows, { message: name }).toEqual(rows);
      expect(await newestToast(), name).toBe("success: Up to date — v0.1.3");
      expect(await badge().innerText(), name).toBe("v0.1.3");
    }
    await untouched();
  });

  it("a failed check shows the host's text in an error toast and no result", async () => {
    const cases: [string, ManifestAnswer, string | RegExp][] = [
      ["a server error", { status: 500, body: "oops" }, "manifest 500 Internal Server Error: {url}"],
      ["a missing file", { status: 404 }, "manifest 404 Not Found: {url}"],
      ["a body that is not JSON", { body: "<html>rate limited</html>" }, /^parse manifest: \[json\.exception\.parse_error\.101\] parse error at line 1, column 1: /],
      ["a manifest without a version", { manifest: { notes: "x" } }, "parse manifest: missing field `version`"],
      ["a version that is not text", { manifest: { version: 2 } }, "parse manifest: `version` is not a string"],
      ["a JSON array", { body: "[]" }, "parse manifest: expected a JSON object"],
      ["a dropped connection", { drop: true }, /^fetch manifest: \S/],
    ];
    await openSection("Data");
    let last = "";
    for (const [name, answer, text] of cases) {
      manifests.answer = answer;
      await checkNow().click();
      await expect.poll(newestToast, { message: name }).not.toBe(last);
      last = await newestToast();
      const want = typeof text === "string" ? "error: " + text.replace("{url}", manifests.url) : new RegExp(text.source.replace("^", "^error: "));
      expect(last, name).toMatch(want);
      expect(await badge().innerText(), name).toBe("v0.1.3");
      expect(await result().count(), name).toBe(0);
      expect(await checkNow().isEnabled(), name).toBe(true);
    }
    await untouched();
  });

  it("a failed check after a newer build keeps that result and says why", async () => {
    manifests.answer = { manifest: { version: "0.2.0" } };
    await openSection("Data");
    await checkNow().click();
    await result().waitFor();
    manifests.answer = { status: 503 };
    await checkNow().click();
    await toast("manifest 503 Service Unavailable: ").waitFor();
    expect((await shown()).rows).toEqual(["Current", "v0.1.3", "Latest", "v0.2.0"]);
  });

  it("is busy while the check runs and never fires twice", async () => {
    manifests.answer = { manifest: { version: "0.2.0" } };
    await openSection("Data");
    const release = manifests.hold();
    try {
      await checkNow().dblclick();
      await expect.poll(() => manifests.requests.length).toBe(1);
      expect(await checkNow().isDisabled()).toBe(true);
      expect(await checkNow().getAttribute("aria-busy")).toBe("true");
      await checkNow().click({ force: true });
      await page.keyboard.press("Enter");
      await page.waitForTimeout(300);
      expect(manifests.requests).toHaveLength(1);
    } finally {
      release();
    }
    await result().waitFor();
    expect(await checkNow().isEnabled()).toBe(true);
    expect(await checkNow().getAttribute("aria-busy")).toBe("false");
    // Free again: the next press checks again.
    await checkNow().press("Enter");
    await expect.poll(() => manifests.requests.length).toBe(2);
  });
});

describe("about", () => {
  it("Start tour marks the tour unfinished and raises the tour event", async () => {
    await h.invoke("setting_set", { key: "onboarding_tour_complete", value: "1" });
    await openSection("About");
    await page.evaluate(() => {
      (window as unknown as { __tours: number }).__tours = 0;
      window.addEventListener("vantoro:tour", () => (window as unknown as { __tours: number }).__tours++);
    });
    await page.getByRole("button", { name: "Start tour" }).click();
    await expect.poll(() => page.evaluate(() => (window as unknown as { __tours: number }).__tours)).toBe(1);
    expect(await setting("onboarding_tour_complete")).toBe("0");
  });

  it("lists the shortcuts with the navigation digits in order", async () => {
    await openSection("About");
    const lines = await page.getByRole("list", { name: "Keyboard shortcuts" }).locator("li").allTextContents();
    expect(lines[0]).toBe("Command palette / searchCtrl+K");
    expect(lines.slice(3, 5)).toEqual(["TodayCtrl+1", "ScheduleCtrl+2"]);
    expect(lines.at(-2)).toBe("ResultsCtrl+0");
    expect(lines.at(-1)).toBe("Close palette / dialogEsc");
  });
});
