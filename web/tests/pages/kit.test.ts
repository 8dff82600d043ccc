// The page kit in a real browser against the real host: a fixture page built from the kit alone
// (src/fixtures/kitFixture.tsx) goes through the four list states, a save that the host refuses,
// a save that succeeds, a confirmed delete and a long virtualised list.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { serveFixture, type FixtureServer } from "./fixtureServer";
import { openBrowser, startHarness, type Browser, type Harness } from "./support";

let h: Harness;
let b: Browser;
let page: Page;
let fixture: FixtureServer;
let url: string;
/** While set, answers of this command are replaced by the failure (a store that is failing). */
let failing: { cmd: string; err: string } | null = null;

beforeAll(async () => {
  h = await startHarness();
  fixture = await serveFixture(h, "tests/pages/kit.html", (cmd) =>
    failing && failing.cmd === cmd ? { err: failing.err } : undefined,
  );
  url = fixture.url;
  b = await openBrowser();
  page = b.page;
});

afterAll(async () => {
  await b?.close();
  await fixture?.close();
  await h?.stop();
});

beforeEach(async () => {
  failing = null;
  await h.invoke("db_reset");
});

async function open() {
  await page.goto(url);
  await page.getByRole("heading", { name: "Customers" }).waitFor();
}

const rows = () => page.getByTestId("customer-row");
// Every toast text shown since the page opened; toasts leave after a few seconds, which on a busy
// machine can pass before a locator looks.
const toasts = () => page.evaluate(() => (window as unknown as { kitToasts: string[] }).kitToasts);
async function recordToasts() {
  await page.evaluate(() => {
    const seen: string[] = ((window as unknown as { kitToasts: string[] }).kitToasts = []);
    new MutationObserver(() => {
      for (const t of document.querySelectorAll("[data-sonner-toast]")) {
        const text = (t as HTMLElement).innerText.trim();
        if (text && !seen.includes(text)) seen.push(text);
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
}

describe("list states", () => {
  it("empty: the empty state's button sends the new-record event the page listens to", async () => {
    await open();
    await page.getByText("No customers yet").waitFor();
    await page.getByRole("button", { name: /New customer.*Ctrl N/ }).click();
    await page.getByRole("dialog", { name: "New customer" }).waitFor();
  });

  it("a failed first load shows the host's text, and Retry loads the list", async () => {
    await h.invoke("customers_upsert", { payload: { name: "Acme" } });
    failing = { cmd: "customers_list", err: "database error: disk I/O error" };
    await page.goto(url);
    await page.getByText("Load failed: database error: disk I/O error").waitFor();
    expect(await rows().count()).toBe(0);
    failing = null;
    await page.getByRole("button", { name: "Retry" }).click();
    await rows().first().waitFor();
    expect(await rows().allInnerTexts()).toEqual(["Acme"]);
  });
});

describe("saving", () => {
  it("a save the host refuses keeps the dialog and the typed values; a good one closes, announces and reloads", async () => {
    await open();
    await recordToasts();
    const saved: string[] = [];
    await page.exposeFunction("kitSaved", (label: string) => saved.push(label));
    await page.evaluate(() =>
      window.addEventListener("vantoro:saved", (e) => (window as unknown as { kitSaved(l: string): void }).kitSaved((e as CustomEvent).detail.label)),
    );
    await page.getByRole("button", { name: "New customer", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: "New customer" });
    await dialog.getByLabel("Email").fill("mira@example.com");
    await dialog.getByRole("button", { name: "Save customer" }).click();
    await expect.poll(toasts).toEqual(["database error: NOT NULL constraint failed: customers.name"]);
    expect(await dialog.isVisible()).toBe(true);
    expect(await dialog.getByLabel("Email").inputValue()).toBe("mira@example.com");
    expect(saved).toEqual([]);

    await dialog.getByLabel("Name").fill("Mira Castell");
    await dialog.getByLabel("Name").press("Enter");
    await dialog.waitFor({ state: "detached" });
    await expect.poll(toasts).toContain("Customer saved");
    expect(await rows().allInnerTexts()).toEqual(["Mira Castell"]);
    expect(saved).toEqual(["customer"]);
    const stored = await h.invoke<{ name: string; email: string }[]>("customers_list");
    expect(stored.map((c) => [c.name, c.email])).toEqual([["Mira Castell", "mira@example.com"]]);
  });

  it("a confirmed delete removes the record and the row", async () => {
    await h.invoke("customers_upsert", { payload: { name: "Acme" } });
    await h.invoke("customers_upsert", { payload: { name: "Globex" } });
    await open();
    await rows().first().waitFor();
    await page.getByRole("button", { name: "Delete Acme" }).click();
    const confirm = page.getByRole("dialog", { name: "Delete Acme?" });
    await confirm.getByRole("button", { name: "Delete" }).click();
    await confirm.waitFor({ state: "detached" });
    await expect.poll(() => rows().allInnerTexts()).toEqual(["Globex"]);
    expect((await h.invoke<{ name: string }[]>("customers_list")).map((c) => c.name)).toEqual(["Globex"]);
  });
});

describe("long lists", () => {
  it("render only the rows near the viewport and scroll to the last one", async () => {
    for (let i = 0; i < 150; i++) await h.invoke("customers_upsert", { payload: { name: `Customer ${i}` } });
    await open();
    await rows().first().waitFor();
    const shown = await rows().count();
    expect(shown).toBeGreaterThan(5);
    expect(shown).toBeLessThan(60);
    await page.getByTestId("scroller").evaluate((el) => (el.scrollTop = el.scrollHeight));
    // customers_list is newest first, so the oldest record is the last row.
    await page.getByText("Customer 0", { exact: true }).waitFor();
    expect(await rows().count()).toBeLessThan(60);
  });
});
