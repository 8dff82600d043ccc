// Page-test support for the team space: one headless Chromium with an isolated context per person,
// each signed in as its own account (own page-local storage, own live-feed socket).
import { readFileSync } from "node:fs";
import { chromium, type Browser, type Page } from "playwright-core";
import type { Harness } from "./support";
import { putSession, type Grant } from "./teamAccounts";

const chromiumOptions: { executablePath: string; args: string[] } = JSON.parse(
  readFileSync(new URL("../chromium.json", import.meta.url), "utf8"),
);

export interface People {
  browser: Browser;
  /** A fresh context signed in as the account (none: signed out), showing the route. */
  open(h: Harness, grant: Grant | null, route: string): Promise<Page>;
  /** Closes every context opened so far (the browser stays). */
  closeAll(): Promise<void>;
  close(): Promise<void>;
}

export async function openPeople(): Promise<People> {
  const browser = await chromium.launch({ executablePath: chromiumOptions.executablePath, headless: true, args: chromiumOptions.args });
  const pages: Page[] = [];
  return {
    browser,
    async open(h, grant, route) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, locale: "en-US" });
      const page = await context.newPage();
      pages.push(page);
      await page.goto(h.url);
      if (grant) await putSession(page, grant);
      await page.goto(new URL(route, h.url).toString());
      return page;
    },
    async closeAll() {
      await Promise.all(pages.splice(0).map((p) => p.context().close()));
    },
    close: () => browser.close(),
  };
}

/** The toast carrying this text. */
export const toastWith = (page: Page, text: string) => page.locator("[data-sonner-toast]").filter({ hasText: text }).first();
