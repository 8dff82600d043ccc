// Measures the schedule page: navigation to the painted week grid with 50 and 5,000 events, and the
// frame rate while the grid scrolls. Prints figures; asserts nothing about speed.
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

async function seed(count: number) {
  await page.goto("about:blank"); // no open page refetching after every insert
  await h.invoke("db_reset");
  const now = new Date();
  const monday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - ((now.getDay() + 6) % 7));
  const batch: Promise<unknown>[] = [];
  for (let i = 0; i < count; i++) {
    const start = new Date(monday.getFullYear(), monday.getMonth(), monday.getDate() + (i % 7), 7 + (i % 13), (i * 7) % 60);
    batch.push(
      h.invoke("schedule_upsert", {
        payload: { title: `Event ${i}`, kind: ["event", "meeting", "deep-work"][i % 3], start_iso: start.toISOString(), end_iso: new Date(start.getTime() + 45 * 60_000).toISOString() },
      }),
    );
    if (batch.length === 50) await Promise.all(batch.splice(0));
  }
  await Promise.all(batch);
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

it("schedule week grid", async () => {
  for (const count of (process.env.BENCH_COUNTS ?? "50,5000").split(",").map(Number)) {
    await seed(count);
    const times: number[] = [];
    for (let i = 0; i < RUNS; i++) times.push(await navigate());
    const { fps, longFrames } = await scrollFps();
    console.log(
      `schedule ${count} events: navigation to painted grid median ${median(times).toFixed(0)} ms ` +
        `(runs ${times.map((t) => t.toFixed(0)).join(", ")}); scroll ${fps.toFixed(1)} fps, ${longFrames} frames over 25 ms`,
    );
  }
});
