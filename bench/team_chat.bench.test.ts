// Measures the team chat: navigation to the chat shown with 50 and 10,000 messages, the frame rate
// while scrolling back through the history, and insert-to-arrival on the other person's page.
// Prints figures; asserts nothing about speed.
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { chromium, type Browser, type Page } from "playwright-core";
import { afterAll, beforeAll, it } from "vitest";
import { startBackend, useBackend, type Backend } from "../web/tests/pages/backend";
import { startHarness, type Harness } from "../web/tests/pages/support";
import { createAccount, putSession, type Grant } from "../web/tests/pages/teamAccounts";

const chromiumOptions = JSON.parse(readFileSync(new URL("../web/tests/chromium.json", import.meta.url), "utf8"));
const RUNS = 5;

let backend: Backend;
let h: Harness;
let browser: Browser;

beforeAll(async () => {
  backend = await startBackend();
  h = await startHarness({ backendUrl: backend.url });
  await useBackend(h, backend);
  await h.invoke("setting_set", { key: "profile_complete", value: "1" });
  browser = await chromium.launch({ executablePath: chromiumOptions.executablePath, args: chromiumOptions.args, headless: true });
});

afterAll(async () => {
  await browser?.close();
  await h?.stop();
  await backend?.stop();
});

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const p95 = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length * 0.95)];

async function rest(grant: Grant, path: string, body: unknown): Promise<unknown> {
  const res = await fetch(`${backend.url}/rest/v1/${path}`, {
    method: "POST",
    headers: {
      apikey: backend.anonKey,
      authorization: `Bearer ${grant.access_token}`,
      "content-type": "application/json",
      prefer: "return=representation",
    },
    body: JSON.stringify(body),
  });
  if (!res.ok) throw new Error(`${path}: ${res.status} ${await res.text()}`);
  return res.json();
}

/** A team of two with `count` messages written straight into the stand-in's database. */
async function seedTeam(owner: Grant, member: Grant, name: string, count: number): Promise<string> {
  const [team] = (await rest(owner, "teams", { name, owner_id: owner.user.id, visibility: "private" })) as { id: string }[];
  await rest(owner, "team_members", { team_id: team.id, user_id: owner.user.id, role: "owner", status: "accepted" });
  const [code] = (await rest(owner, "team_join_codes", { team_id: team.id, code: codeFor(name), visibility: "public", created_by: owner.user.id })) as { code: string }[];
  await rest(member, "rpc/redeem_join_code", { code: code.code });
  const list = spawnSync("psql", ["-X", "-At", "-d", "postgres", "-c", "select datname from pg_database where datname like 'vantoro_pages_%'"], { encoding: "utf8" });
  const database = list.stdout.trim().split("\n")[0];
  const sql = `insert into public.team_messages (team_id, author_id, author_name, body, created_at)
    select :'team'::uuid, case when n % 2 = 0 then :'owner'::uuid else :'member'::uuid end,
           case when n % 2 = 0 then 'owner@bench.test' else 'member@bench.test' end,
           'Message ' || n || ' — ' || repeat('status update ', 1 + n % 6),
           now() - make_interval(secs => ${count} - n)
    from generate_series(1, ${count}) n;`;
  const r = spawnSync("psql", ["-X", "-q", "-v", "ON_ERROR_STOP=1", "-v", `team=${team.id}`, "-v", `owner=${owner.user.id}`, "-v", `member=${member.user.id}`, "-d", database], { input: sql, encoding: "utf8" });
  if (r.status !== 0) throw new Error(r.stderr);
  return team.id;
}

const codeFor = (name: string) => (name.toUpperCase().replace(/[^A-HJ-NP-Z2-9]/g, "") + "ABCDEFGHJKLM").slice(0, 12).replace(/(.{4})(.{4})(.{4})/, "$1-$2-$3");

async function signedInPage(grant: Grant): Promise<Page> {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 }, locale: "en-US" });
  await context.addInitScript(() => localStorage.setItem("vantoro:data_reset_version", "0.1.2"));
  const page = await context.newPage();
  await page.goto(h.url);
  await putSession(page, grant);
  return page;
}

/** Navigation to the chat with its latest message painted. */
async function chatShownMs(page: Page, lastBody: string): Promise<number> {
  const t0 = Date.now();
  await page.goto(new URL("/team", h.url).toString());
  await page.getByTestId("chat-message").filter({ hasText: lastBody }).waitFor();
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return Date.now() - t0;
}

async function scrollBackFrames(page: Page) {
  return page.evaluate(async () => {
    const el = document.querySelector<HTMLElement>("[data-testid=chat-scroller]")!;
    const deltas: number[] = [];
    let last = performance.now();
    for (let i = 0; i < 240; i++) {
      await new Promise((r) => requestAnimationFrame(r));
      const now = performance.now();
      deltas.push(now - last);
      last = now;
      el.scrollTop -= 80;
    }
    return { deltas, shown: document.querySelectorAll("[data-testid=chat-message]").length };
  });
}

it("chat with 50 and 10,000 messages; insert to arrival", async () => {
  const figures: string[] = [];

  for (const count of [50, 10_000]) {
    await backend.reset();
    const o = await createAccount(backend, "owner@bench.test");
    const m = await createAccount(backend, "member@bench.test");
    await seedTeam(o, m, "Bench", count);
    const page = await signedInPage(o);
    await chatShownMs(page, `Message ${count} —`); // warm-up: caches and the route's chunk
    const times: number[] = [];
    for (let i = 0; i < RUNS; i++) times.push(await chatShownMs(page, `Message ${count} —`));
    const frames = await scrollBackFrames(page);
    const dropped = frames.deltas.filter((d) => d > 1000 / 60 * 1.5).length;
    figures.push(
      `${String(count).padStart(6)} messages: chat shown median ${median(times)} ms (runs ${times.join(", ")}); ` +
        `scrolling back: p95 frame ${p95(frames.deltas).toFixed(1)} ms, ${dropped}/240 frames over 25 ms, ${frames.shown} rows in the DOM`,
    );
    await page.context().close();
  }

  // Insert to arrival: the member writes over the table interface; the owner's open chat shows it.
  await backend.reset();
  const o = await createAccount(backend, "owner@bench.test");
  const m = await createAccount(backend, "member@bench.test");
  const teamId = await seedTeam(o, m, "Live", 200);
  const page = await signedInPage(o);
  await chatShownMs(page, "Message 200 —");
  await page.waitForTimeout(1000); // the feed's channel joins after the first read
  const arrivals: number[] = [];
  for (let i = 0; i < 20; i++) {
    const body = `live ${i} ${Date.now()}`;
    const seen = page.evaluate(
      (text) =>
        new Promise<number>((resolve) => {
          const check = () => [...document.querySelectorAll("[data-testid=chat-message]")].some((n) => n.textContent?.includes(text));
          const observer = new MutationObserver(() => check() && (observer.disconnect(), resolve(Date.now())));
          observer.observe(document.body, { childList: true, subtree: true, characterData: true });
          if (check()) (observer.disconnect(), resolve(Date.now()));
        }),
      body,
    );
    const t0 = Date.now();
    await rest(m, "team_messages", { team_id: teamId, author_id: m.user.id, body });
    arrivals.push((await seen) - t0);
  }
  figures.push(`insert to arrival on the other page (20 inserts): median ${median(arrivals)} ms, p95 ${p95(arrivals)} ms, max ${Math.max(...arrivals)} ms`);
  console.log("\nTeam chat\n" + figures.join("\n"));
});
