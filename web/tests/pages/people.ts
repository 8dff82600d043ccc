// Page-test support for the team space: one headless Chromium with an isolated context per person,
// each signed in as its own account (own page-local storage, own live-feed socket).
import { readFileSync } from "node:fs";
import { chromium, type Browser, type Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, beforeEach } from "vitest";
import { startBackend, useBackend, type Backend } from "./backend";
import { startHarness, type Harness } from "./support";
import { createAccount, putSession, writeProfile, type Grant } from "./teamAccounts";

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

export interface SocialWorld {
  backend: Backend;
  h: Harness;
  people: People;
  /** Ana Lee (@ana) and Bo Park (@bo), made afresh for every test. */
  ana: Grant;
  bo: Grant;
}

/** The hooks of a team-space page-test file: one stand-in, harness and browser for the file; fresh data per test. */
export function socialWorld(): SocialWorld {
  const w = {} as SocialWorld;
  beforeAll(async () => {
    w.backend = await startBackend();
    w.h = await startHarness({ backendUrl: w.backend.url });
    w.people = await openPeople();
  });
  afterAll(async () => {
    await w.people?.close();
    await w.h?.stop();
    await w.backend?.stop();
  });
  beforeEach(async () => {
    await w.backend.reset();
    await useBackend(w.h, w.backend);
    w.ana = await createAccount(w.backend, "ana@example.test");
    w.bo = await createAccount(w.backend, "bo@example.test");
    await writeProfile(w.backend, w.ana, { display_name: "Ana Lee", handle: "ana" });
    await writeProfile(w.backend, w.bo, { display_name: "Bo Park", handle: "bo" });
  });
  afterEach(() => w.people.closeAll());
  return w;
}

/** Inserts a row as the account, straight to the backend under its rules; the stored row comes back. */
export async function insertAs(backend: Backend, grant: Grant, table: string, row: Record<string, unknown>): Promise<Record<string, unknown>> {
  const res = await fetch(`${backend.url}/rest/v1/${table}`, {
    method: "POST",
    headers: {
      apikey: backend.anonKey,
      authorization: `Bearer ${grant.access_token}`,
      "content-type": "application/json",
      prefer: "return=representation",
    },
    body: JSON.stringify(row),
  });
  if (!res.ok) throw new Error(`insert into ${table} failed: ${res.status} ${await res.text()}`);
  return ((await res.json()) as Record<string, unknown>[])[0];
}
