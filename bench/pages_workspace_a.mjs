// Paint time and scroll frame rate of the Today, Interviews and Features pages at growing record counts.
// Usage: node bench/pages_workspace_a.mjs [runs]   (VANTORO_HARNESS names vantoro-harness; default build/)
// BENCH_PAGES=interviews,features limits the pages, BENCH_SIZES=5000 the record counts. Each scroll is
// followed by a traced one (pages_workspace_b.frames.mjs): frame deltas and CPU per frame by thread;
// both are repeated on a static control list of the same size ("control"), the machine's noise floor;
// a third scroll under the sampling heap profiler says what the page allocates ("allocations"), and a
// fourth counts the elements it inserts and removes per frame ("elements").
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";

import { dirname, join } from "node:path";

import { fileURLToPath } from "node:url";
import { chromium } from "../web/node_modules/playwright-core/index.mjs";
import { startBenchHarness } from "./bench_harness.mjs";
import { loadControl, scrollAllocations, scrollControl, scrollElements, scrollFrames as tracedScroll } from "./pages_workspace_b.frames.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const chromiumOptions = JSON.parse(readFileSync(join(root, "web/tests/chromium.json"), "utf8"));
const RUNS = Number(process.argv[2] ?? 5);

// Rows go straight into the database file (the harness keeps it open in WAL mode, which allows it).
function sql(dataDir, text) {
  const file = join(dataDir, "seed.sql");
  writeFileSync(file, text);
  execFileSync("sqlite3", [join(dataDir, "vantoro.db"), `.read ${file}`]);
}

const STAMP = "strftime('%Y-%m-%dT%H:%M:%f', 'now', printf('-%d seconds', n)) || '000+00:00'";
const series = (n) => `WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < ${n}) `;

const SEEDS = {
  interviews: (n) =>
    `DELETE FROM interviews; ${series(n)} INSERT INTO interviews (id, agent_name, brokerage, date, raw_transcript, status, extracted_pains_json, created_at, updated_at)
     SELECT printf('i%06d', n), 'Agent ' || n, 'Brokerage ' || (n % 97), date('2026-03-01', printf('-%d days', n % 900)),
            'We re-type every listing, call ' || n, CASE n % 3 WHEN 0 THEN 'processed' ELSE 'raw' END,
            '["Slow sync","Lost leads"]', ${STAMP}, ${STAMP} FROM c;`,
  features: (n) =>
    `DELETE FROM features; ${series(n)} INSERT INTO features (id, name, description, status, priority, effort_estimate, order_index, created_at, updated_at)
     SELECT printf('f%06d', n), 'Feature ' || n, CASE n % 2 WHEN 0 THEN 'Bring listings in from a spreadsheet and keep them in sync' END,
            CASE n % 5 WHEN 0 THEN 'idea' WHEN 1 THEN 'spec' WHEN 2 THEN 'building' WHEN 3 THEN 'shipped' ELSE 'killed' END,
            1 + n % 5, CASE n % 3 WHEN 0 THEN 'S' WHEN 1 THEN 'M' ELSE 'L' END, n, ${STAMP}, ${STAMP} FROM c;`,
};

const PAGES = [
  // The dashboard's lists are bounded (3 focus items, 5 latest records); its load reads activity over all interviews.
  { name: "today", path: "/", kind: "interviews", sizes: [50, 5000, 50000], ready: "[data-testid=activity-list] li" },
  { name: "interviews", path: "/interviews", kind: "interviews", sizes: [50, 5000, 50000], ready: "[data-testid=interview-row]", scroll: "[data-testid=interviews-scroll]", row: "[data-testid=interview-row]",
    // The search runs in the store over every transcript; the one match is the last row of the seed.
    search: { input: "[aria-label='Search interviews']", text: (n) => `call ${n}`, rows: "[data-testid=interview-row]" } },
  { name: "features", path: "/features", kind: "features", sizes: [50, 5000], ready: "[data-testid=feature-card]", scroll: "[data-testid=column-idea] .overflow-y-auto", row: "[data-testid=column-idea] [data-testid=feature-card]" },
];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// From the last keystroke to the single matching row alone on screen (includes the typing pause).
async function searchMs(page, search, n) {
  await page.fill(search.input, "");
  const t0 = Date.now();
  await page.fill(search.input, search.text(n));
  await page.waitForFunction((sel) => document.querySelectorAll(sel).length === 1, search.rows);
  return Date.now() - t0;
}

async function paintMs(page, url, ready) {
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForSelector(ready);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return Date.now() - t0;
}

// Scrolls the list element by a fixed step each frame and records the frame intervals.
async function scrollFrames(page, selector) {
  return page.evaluate(async (sel) => {
    const el = document.querySelector(sel);
    const deltas = [];
    let last = performance.now();
    for (let i = 0; i < 240; i++) {
      await new Promise((r) => requestAnimationFrame(r));
      const now = performance.now();
      deltas.push(now - last);
      last = now;
      el.scrollTop += 60;
    }
    return deltas.slice(5);
  }, selector);
}

function frameLine(d) {
  const mean = d.reduce((a, b) => a + b, 0) / d.length;
  const dropped = d.filter((x) => x > 1.5 * (1000 / 60)).length;
  return `${(1000 / mean).toFixed(1)} fps, longest frame ${Math.max(...d).toFixed(1)} ms, ${dropped}/${d.length} frames over 25 ms`;
}

const harness = await startBenchHarness();
const dataDir = harness.dataDir;
const browser = await chromium.launch({ executablePath: chromiumOptions.executablePath, args: chromiumOptions.args });
const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
try {
  console.log(`pages bench, median of ${RUNS} loads each (ms from navigation to the list painted)`);
  const only = process.env.BENCH_PAGES?.split(",");
  const sizes = process.env.BENCH_SIZES?.split(",").map(Number);
  for (const p of PAGES.filter((x) => !only || only.includes(x.name))) {
    const line = [];
    const traced = [];
    for (const n of p.sizes.filter((x) => !sizes || sizes.includes(x))) {
      sql(dataDir, SEEDS[p.kind](n));
      await paintMs(page, new URL(p.path, harness.url).toString(), p.ready); // warm-up
      const times = [];
      for (let i = 0; i < RUNS; i++) times.push(await paintMs(page, new URL(p.path, harness.url).toString(), p.ready));
      line.push(`${n}: ${median(times)} ms`);
      if (p.search && n === p.sizes.at(-1)) line.push(`search at ${n}: ${await searchMs(page, p.search, n)} ms`);
      if (p.scroll && n === 5000) {
        const d = await scrollFrames(page, p.scroll);
        const scroll = await tracedScroll(page, p.row, { step: 60 });
        const allocations = await scrollAllocations(page, p.row, { step: 60 });
        const elements = await scrollElements(page, p.row, { step: 60 });
        // The same two scrolls of a static list laid out alike: the long frames the machine makes anyway.
        const control = scroll?.geometry ? (await loadControl(page, scroll.geometry), await scrollFrames(page, "#control")) : null;
        line.push(`scroll at 5000: ${frameLine(d)}${control ? ` (control: ${frameLine(control)})` : ""}`);
        traced.push({ page: p.name, records: n, scroll, allocations, elements, control: await scrollControl(page, scroll, { step: 60 }) });
      }
    }
    console.log(`${p.name.padEnd(11)} ${line.join(" | ")}`);
    for (const t of traced) console.log(JSON.stringify(t));
  }
} finally {
  await browser.close();
  await harness.stop();
}
