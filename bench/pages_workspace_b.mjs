// Speed of the customers, decisions, build-log and results pages in headless Chromium against the harness:
// time from navigation to the main list painted at several record counts, and the frame deltas
// while scrolling the list at 5,000 records with where the main thread spends them, next to the same
// scroll of a static control list (`control`: the machine's own long frames), what a third scroll
// allocates (`allocations`) and the row elements a fourth inserts and removes per frame (`elements`).
// BENCH_PAGES=/customers,... limits the pages, BENCH_COUNTS=5000,... the record counts.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";

import { join, dirname } from "node:path";

import { fileURLToPath } from "node:url";
import { startBenchHarness } from "./bench_harness.mjs";
import { scrollAllocations, scrollControl, scrollElements, scrollFrames } from "./pages_workspace_b.frames.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const web = join(here, "..", "web");
const { chromium } = createRequire(join(web, "package.json"))("playwright-core");
const chromiumOptions = JSON.parse(readFileSync(join(web, "tests", "chromium.json"), "utf8"));
const RUNS = Number(process.env.BENCH_RUNS ?? 5);

const PAGES = [
  { route: "/customers", table: "customers", row: "[data-testid=customer-row]", counts: [50, 5000, 50000] },
  { route: "/decisions", table: "decisions", row: "[data-testid=decision]", counts: [50, 5000] },
  // One entry a day: 5,000 is thirteen years of logging.
  { route: "/build-log", table: "build_logs", row: "[data-testid=history-row]", counts: [50, 5000] },
  // One snapshot a day: a month, a year and ten years; painted = the revenue line is drawn.
  { route: "/results", table: "metrics_snapshots", row: "[data-testid=revenue-chart] .recharts-line-curve", counts: [30, 365, 3650] },
];

const STAMP = "strftime('%Y-%m-%dT%H:%M:%S+00:00','now')";
const FILL = {
  customers: (n) => `INSERT INTO customers (id,name,email,company,stage,plan,mrr,health,last_contact,notes,created_at,updated_at)
    SELECT 'c'||i, 'Customer '||i, 'c'||i||'@example.com', 'Company '||(i%300),
      CASE i%4 WHEN 0 THEN 'waitlist' WHEN 1 THEN 'trial' WHEN 2 THEN 'paying' ELSE 'churned' END,
      CASE i%3 WHEN 0 THEN 'solo' WHEN 1 THEN 'team' ELSE 'team+' END, (i%9)*12.5,
      CASE i%3 WHEN 0 THEN 'green' WHEN 1 THEN 'yellow' ELSE 'red' END, date('now','-'||(i%90)||' days'), 'note '||i,
      ${STAMP}, ${STAMP} FROM s WHERE i<=${n};`,
  decisions: (n) => `INSERT INTO decisions (id,date,summary,reasoning,tags_json,created_at,updated_at)
    SELECT 'd'||i, date('now','-'||(i%2000)||' days'), 'Decision number '||i,
      'Because of reason '||i||char(10)||'and a second line.', '["tag'||(i%12)||'","pricing"]', ${STAMP}, ${STAMP}
    FROM s WHERE i<=${n};`,
  build_logs: (n) => `INSERT INTO build_logs (id,date,raw_content,created_at,updated_at)
    SELECT 'b'||i, date('now','-'||i||' days'), 'Shipped piece '||i||' of the importer and fixed a few bugs along the way.',
      ${STAMP}, ${STAMP} FROM s WHERE i<=${n};`,
  metrics_snapshots: (n) => `INSERT INTO metrics_snapshots (id,date,mrr,paying_customers,trial_customers,waitlist_count,created_at)
    SELECT 'm'||i, date('now','-'||i||' days'), 5000 - i + (i%7)*40.5, 80 - i/50, 12 + i%5, 200 + i%37, ${STAMP}
    FROM s WHERE i<=${n};`,
};

function fill(db, table, n) {
  const sql = `PRAGMA busy_timeout=5000; DELETE FROM ${table};
    WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM s WHERE i<${n}) ${FILL[table](n)}`;
  execFileSync("sqlite3", [db, sql]);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function timeToList(page, url, row) {
  const times = [];
  for (let r = 0; r < RUNS; r++) {
    await page.goto("about:blank");
    const t0 = Date.now();
    await page.goto(url);
    await page.waitForSelector(row, { state: "visible", timeout: 120_000 });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    times.push(Date.now() - t0);
  }
  return median(times);
}

const h = await startBenchHarness();
const browser = await chromium.launch({ executablePath: chromiumOptions.executablePath, args: chromiumOptions.args, headless: true });
const page = await browser.newPage({ viewport: { width: 1400, height: 900 }, locale: "en-US" });
try {
  const only = process.env.BENCH_PAGES?.split(",");
  const counts = process.env.BENCH_COUNTS?.split(",").map(Number);
  for (const p of PAGES.filter((x) => !only || only.includes(x.route))) {
    const base = {};
    for (const n of p.counts.filter((c) => !counts || counts.includes(c))) {
      fill(h.db, p.table, n);
      const ms = await timeToList(page, new URL(p.route, h.url).toString(), p.row);
      base[n] = ms;
      const first = p.counts[0];
      const out = { page: p.route, records: n, list_painted_ms: ms };
      if (base[first]) out[`ratio_to_${first}`] = +(ms / base[first]).toFixed(2);
      if (n === 5000) {
        // The control scrolls a static list of the same size right after, so both meet the same machine.
        const scroll = await scrollFrames(page, p.row);
        const allocations = await scrollAllocations(page, p.row);
        const elements = await scrollElements(page, p.row);
        Object.assign(out, { scroll, allocations, elements, control: await scrollControl(page, scroll) });
      }
      console.log(JSON.stringify(out));
    }
    execFileSync("sqlite3", [h.db, `DELETE FROM ${p.table};`]);
  }
} finally {
  await browser.close();
  await h.stop();
}
