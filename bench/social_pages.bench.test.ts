// Measures the team-space pages: navigation to the messages list, the open thread and the forum with
// 50 and 10,000 rows in the backend stand-in, and insert-to-arrival on another person's open page.
// Prints figures; asserts nothing about speed.
import { spawnSync } from "node:child_process";
import { afterAll, beforeAll, it } from "vitest";
import type { Page } from "playwright-core";
import { startBackend, useBackend, type Backend } from "../web/tests/pages/backend";
import { insertAs, openPeople, type People } from "../web/tests/pages/people";
import { startHarness, type Harness } from "../web/tests/pages/support";
import { createAccount, writeProfile, type Grant } from "../web/tests/pages/teamAccounts";

let backend: Backend;
let h: Harness;
let people: People;
let ana: Grant;
let bo: Grant;
const RUNS = 5;
const median = (xs: number[]) => [...xs].sort((a, c) => a - c)[Math.floor(xs.length / 2)];

beforeAll(async () => {
  backend = await startBackend();
  h = await startHarness({ backendUrl: backend.url });
  await useBackend(h, backend);
  people = await openPeople();
});

afterAll(async () => {
  await people?.close();
  await h?.stop();
  await backend?.stop();
});

/** Runs SQL on the stand-in's database as its owner (seeding only; the pages go through the rules). */
function sql(statement: string) {
  const database = /vantoro_pages_[0-9a-f]+/.exec(spawnSync("psql", ["-X", "-At", "-d", "postgres", "-c", "select datname from pg_database where datname like 'vantoro_pages_%' order by oid desc limit 1"], { encoding: "utf8" }).stdout)?.[0];
  const r = spawnSync("psql", ["-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", database!], { input: statement, encoding: "utf8" });
  if (r.status !== 0) throw new Error(r.stderr);
}

async function accounts() {
  await backend.reset();
  ana = await createAccount(backend, "ana@example.test");
  bo = await createAccount(backend, "bo@example.test");
  await writeProfile(backend, ana, { display_name: "Ana Lee", handle: "ana" });
  await writeProfile(backend, bo, { display_name: "Bo Park", handle: "bo" });
}

function seedMessages(count: number) {
  sql(`insert into public.direct_messages (sender_id, recipient_id, body, created_at)
       select case when i % 2 = 0 then '${ana.user.id}'::uuid else '${bo.user.id}'::uuid end,
              case when i % 2 = 0 then '${bo.user.id}'::uuid else '${ana.user.id}'::uuid end,
              'message number ' || i, now() - make_interval(secs => ${count} - i)
       from generate_series(1, ${count}) i;`);
}

function seedPosts(count: number) {
  sql(`insert into public.forum_posts (author_id, title, body, tags, created_at)
       select '${bo.user.id}'::uuid, 'Post number ' || i, 'Body of post ' || i || E'\\nwith a second line',
              case i % 4 when 0 then '{bug}'::text[] when 1 then '{feature,ship}'::text[] when 2 then '{help}'::text[] else '{}'::text[] end,
              now() - make_interval(secs => ${count} - i)
       from generate_series(1, ${count}) i;`);
}

async function timeTo(page: Page, route: string, ready: (p: Page) => Promise<unknown>) {
  const t0 = Date.now();
  await page.goto(new URL(route, h.url).toString());
  await ready(page);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return Date.now() - t0;
}

it("navigation to the list shown", async () => {
  const rows: string[] = [];
  for (const count of [50, 10_000]) {
    await accounts();
    seedMessages(count);
    seedPosts(count);
    const page = await people.open(h, ana, "/");
    const list: number[] = [];
    const thread: number[] = [];
    const forum: number[] = [];
    for (let i = 0; i < RUNS; i++) {
      list.push(await timeTo(page, "/messages", (p) => p.getByRole("button", { name: /Bo Park/ }).waitFor()));
      thread.push(await timeTo(page, `/messages?user=${bo.user.id}`, (p) => p.getByText(`message number ${count}`, { exact: true }).last().waitFor()));
      forum.push(await timeTo(page, "/forum", (p) => p.getByRole("article", { name: `Post number ${count}`, exact: true }).waitFor()));
    }
    rows.push(`${String(count).padStart(6)} rows: messages list ${median(list)} ms, thread ${median(thread)} ms, forum ${median(forum)} ms`);
    await people.closeAll();
  }
  console.log("median of " + RUNS + " navigations\n" + rows.join("\n"));
});

/** When the text first appears in the page, on the page's wall clock (ms since the epoch). */
function watchFor(page: Page, text: string) {
  return page.evaluate(
    (t) =>
      new Promise<number>((resolve) => {
        const seen = () => document.body.innerText.includes(t);
        const obs = new MutationObserver(() => seen() && (obs.disconnect(), resolve(performance.timeOrigin + performance.now())));
        obs.observe(document.body, { subtree: true, childList: true, characterData: true });
      }),
    text,
  );
}


it("insert to arrival on the other's page", async () => {
  await accounts();
  const b = await people.open(h, bo, `/messages?user=${ana.user.id}`);
  await b.getByText("Say hi — your messages are private.").waitFor();
  const f = await people.open(h, bo, "/forum");
  await f.getByText("Silence on the wire.").waitFor();
  const dm: number[] = [];
  const post: number[] = [];
  for (let i = 0; i < RUNS * 2; i++) {
    const seenDm = watchFor(b, `arrival ${i}`);
    await b.waitForTimeout(50);
    let t0 = Date.now();
    await insertAs(backend, ana, "direct_messages", { sender_id: ana.user.id, recipient_id: bo.user.id, body: `arrival ${i}` });
    dm.push((await seenDm) - t0);
    const seenPost = watchFor(f, `Arrived post ${i}`);
    await f.waitForTimeout(50);
    t0 = Date.now();
    await insertAs(backend, ana, "forum_posts", { author_id: ana.user.id, title: `Arrived post ${i}`, body: "b", tags: [] });
    post.push((await seenPost) - t0);
  }
  console.log(`insert to arrival, median of ${RUNS * 2}: direct message ${Math.round(median(dm))} ms, forum post ${Math.round(median(post))} ms`);
  await people.closeAll();
});
