// Measures the schedule page: navigation to the painted week grid and the frame rate while the grid
// scrolls, with every event packed into the shown week (the worst case) and with a large store spread
// over the years around today (the shown week holds a normal day's load). Prints figures; asserts
// nothing about speed.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { afterAll, beforeAll, it } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, startHarness, type Browser, type Harness } from "../web/tests/pages/support";

let h: Harness;
let b: Browser;
let page: Page;
const RUNS = 5;

beforeAll(async () => {
  h = await startHarness();
  b = await openBrowser();
  page = b.page;
  await page.setViewportSize({ width: 1400, height: 900 });
});

afterAll(async () => {
  await b?.close();
  await h?.stop();
});

const median = (xs: number[]) => [...xs].sort((a, c) => a - c)[Math.floor(xs.length / 2)];

/** Spread cases put this many events into each week, the shown one included. */
const PER_WEEK = 50;
const KINDS = ["event", "meeting", "deep-work"];
const quote = (t: string) => `'${t.replaceAll("'", "''")}'`;

/** Writes the events straight into the store file: the bridge takes minutes for 50,000. */
async function seed(starts: Date[]) {
  await page.goto("about:blank"); // no open page refetching while the store fills
  await h.invoke("db_reset");
  const stamp = new Date().toISOString().replace("Z", "+00:00");
  const rows = starts.map((start, i) => {
    const end = new Date(start.getTime() + 45 * 60_000);
    return `(${[`bench-${i}`, `Event ${i}`, KINDS[i % 3], start.toISOString(), end.toISOString(), stamp, stamp].map(quote).join(", ")})`;
  });
  const sql =
    "BEGIN;\nINSERT INTO schedule_events (id, title, kind, start_iso, end_iso, created_at, updated_at) VALUES\n" +
    rows.join(",\n") +
    ";\nCOMMIT;\n";
  execFileSync("sqlite3", [join(h.dataDir, "vantoro.db")], { input: sql, maxBuffer: 64 << 20 });
}

const monday = () => {
  const now = new Date();
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() - ((now.getDay() + 6) % 7));
};
/** The `j`-th event of a week: days in turn, 07:00 to 19:xx, 45 minutes each. */
const inWeek = (weekStart: Date, j: number) =>
  new Date(weekStart.getFullYear(), weekStart.getMonth(), weekStart.getDate() + (j % 7), 7 + (j % 13), (j * 7) % 60);

/** Every event in the shown week. */
const packed = (count: number) => Array.from({ length: count }, (_, i) => inWeek(monday(), i));

/** `PER_WEEK` events in each of count / PER_WEEK weeks centred on the shown one. */
function spread(count: number): Date[] {
  const weeks = Math.ceil(count / PER_WEEK);
  const m = monday();
  return Array.from({ length: count }, (_, i) => {
    const w = (i % weeks) - Math.floor(weeks / 2);
    return inWeek(new Date(m.getFullYear(), m.getMonth(), m.getDate() + 7 * w), Math.floor(i / weeks));
  });
}

/** From the click on the sidebar entry to the first frame after the blocks are in the page. */
async function navigate(): Promise<number> {
  await page.goto(new URL("/", h.url).toString());
  await page.getByTestId("topbar").waitFor();
  await page.waitForTimeout(300);
  return page.evaluate(
    () =>
      new Promise<number>((resolve) => {
        const link = [...document.querySelectorAll("a")].find((a) => a.getAttribute("href") === "/schedule")!;
        const t0 = performance.now();
        link.click();
        const poll = () => {
          if (document.querySelector("[data-testid=event-block]"))
            requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - t0)));
          else requestAnimationFrame(poll);
        };
        poll();
      }),
  );
}

async function scrollFps(): Promise<{ fps: number; longFrames: number }> {
  return page.evaluate(
    () =>
      new Promise<{ fps: number; longFrames: number }>((resolve) => {
        const el = document.querySelector<HTMLElement>("[data-testid=schedule-scroll]")!;
        el.scrollTop = 0;
        let frames = 0;
        let long = 0;
        let dir = 1;
        const t0 = performance.now();
        let last = t0;
        const step = (t: number) => {
          frames++;
          if (t - last > 25) long++;
          last = t;
          el.scrollTop += dir * 24;
          if (el.scrollTop + el.clientHeight >= el.scrollHeight - 1 || el.scrollTop <= 0) dir = -dir;
          if (t - t0 < 3000) requestAnimationFrame(step);
          else resolve({ fps: (frames * 1000) / (t - t0), longFrames: long });
        };
        requestAnimationFrame(step);
      }),
  );
}

const counts = (name: string, fallback: string) => (process.env[name] ?? fallback).split(",").filter(Boolean).map(Number);

async function measure(label: string, starts: Date[]) {
  await seed(starts);
  const times: number[] = [];
  for (let i = 0; i < RUNS; i++) times.push(await navigate());
  const shown = await page.getByTestId("shown-count").textContent();
  const { fps, longFrames } = await scrollFps();
  console.log(
    `schedule ${label} (${shown}): navigation to painted grid median ${median(times).toFixed(0)} ms ` +
      `(runs ${times.map((t) => t.toFixed(0)).join(", ")}); scroll ${fps.toFixed(1)} fps, ${longFrames} frames over 25 ms`,
  );
}

it("schedule week grid", async () => {
  for (const count of counts("BENCH_COUNTS", "50,5000")) await measure(`${count} events, all in the shown week`, packed(count));
  for (const count of counts("BENCH_SPREAD", "5000,50000"))
    await measure(`${count} events spread over ${Math.ceil(count / PER_WEEK)} weeks`, spread(count));
});
