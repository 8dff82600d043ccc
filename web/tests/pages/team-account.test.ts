// Team-space accounts and profiles in a real browser against the harness and the backend stand-in:
// the access rules of the real migrations decide every refusal.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startBackend, useBackend, type Backend } from "./backend";
import { openBrowser, startHarness, type Browser, type Harness } from "./support";
import { createAccount, putSession, readRows, writeProfile, type Grant } from "./teamAccounts";

let backend: Backend;
let h: Harness;
let b: Browser;
let page: Page;

beforeAll(async () => {
  backend = await startBackend();
  h = await startHarness({ backendUrl: backend.url });
  b = await openBrowser();
  page = b.page;
});

afterAll(async () => {
  await b?.close();
  await h?.stop();
  await backend?.stop();
});

beforeEach(async () => {
  await backend.reset();
  await backend.configure({ confirm_email: false, jwt_expiry_seconds: 3600 });
  await h.invoke("db_reset");
  await useBackend(h, backend);
  await page.goto(h.url);
  await page.evaluate(() => localStorage.clear());
});

const toast = (text: string) => page.locator("[data-sonner-toast]").filter({ hasText: text }).first();

async function openPrivacy() {
  await page.goto(new URL("/settings?section=privacy", h.url).toString());
}

async function signedInPrivacy(email: string): Promise<Grant> {
  const grant = await createAccount(backend, email);
  await putSession(page, grant);
  await openPrivacy();
  await page.getByText("Choose what other users see. Your email and business are never shared.").waitFor();
  return grant;
}

const myProfile = async (grant: Grant) =>
  (await readRows<Record<string, unknown>>(backend, grant, `profiles?id=eq.${grant.user.id}&select=handle,display_name,dm_enabled`))[0];

describe("privacy & handle", () => {
  it("signed out: says how to sign in and offers no fields", async () => {
    await openPrivacy();
    await page.getByText("Sign in to manage your public handle and DM privacy.").waitFor();
    await page.getByText("Sign in from the welcome screen to edit your public profile.").waitFor();
    expect(await page.getByLabel("Handle (public)").count()).toBe(0);
  });

  it("saves a new profile: the handle normalised as typed, the switch, the name; Save is off until something changes", async () => {
    const grant = await signedInPrivacy("ana@example.test");
    const save = page.getByRole("button", { name: "Save privacy" });
    expect(await save.isDisabled()).toBe(true);
    await page.getByLabel("Handle (public)").fill(" Mr.Smith!! ");
    expect(await page.getByLabel("Handle (public)").inputValue()).toBe("mrsmith");
    await page.getByLabel("Display name (public)").fill("Mr Smith");
    await page.getByRole("switch").click();
    await save.click();
    await toast("Privacy saved").waitFor();
    expect(await myProfile(grant)).toEqual({ handle: "mrsmith", display_name: "Mr Smith", dm_enabled: false });
    // Reloaded from the backend: nothing differs, so Save is off again.
    await expect.poll(() => save.isDisabled()).toBe(true);
  });

  it("a handle of symbols only is stored as none", async () => {
    const grant = await signedInPrivacy("sym@example.test");
    await writeProfile(backend, grant, { handle: "before" });
    await openPrivacy();
    await page.getByLabel("Handle (public)").fill("!!!");
    expect(await page.getByLabel("Handle (public)").inputValue()).toBe("");
    await page.getByLabel("Display name (public)").fill("Sym");
    await page.getByRole("button", { name: "Save privacy" }).click();
    await toast("Privacy saved").waitFor();
    expect((await myProfile(grant)).handle).toBeNull();
  });

  it("a handle another account holds is refused in plain words and the typed values stay", async () => {
    const other = await createAccount(backend, "first@example.test");
    await writeProfile(backend, other, { handle: "taken" });
    const grant = await signedInPrivacy("second@example.test");
    await writeProfile(backend, grant, { handle: "mine" });
    await openPrivacy();
    await page.getByLabel("Handle (public)").fill("Taken");
    await page.getByRole("button", { name: "Save privacy" }).click();
    await toast("That handle is already taken. Choose another.").waitFor();
    expect(await page.getByLabel("Handle (public)").inputValue()).toBe("taken");
    expect((await myProfile(grant)).handle).toBe("mine");
  });
});
