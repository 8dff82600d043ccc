// Paint time and scroll frame rate of the GitHub page's repository grid, the repositories coming from
// a stand-in GitHub on 127.0.0.1 holding 50 or 5,000 of them (the page asks for the first 100).
// Usage: node bench/pages_settings.mjs [runs]   (VANTORO_HARNESS names vantoro-harness; default build/;
// run inside a private Secret Service: tests/support/with-keyring.sh node bench/pages_settings.mjs)

import { readFileSync } from "node:fs";
import { createServer } from "node:http";

import { dirname, join } from "node:path";

import { fileURLToPath } from "node:url";
import { chromium } from "../web/node_modules/playwright-core/index.mjs";
import { startBenchHarness } from "./bench_harness.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const chromiumOptions = JSON.parse(readFileSync(join(root, "web/tests/chromium.json"), "utf8"));
const RUNS = Number(process.argv[2] ?? 5);
const TOKEN = "github_pat_" + "c".repeat(40);

// Only the repository listing, honouring per_page as GitHub does.
let repos = [];
const github = createServer((req, res) => {
  const cors = { "access-control-allow-origin": "*", "access-control-allow-headers": "authorization, accept, x-github-api-version" };
  if (req.method === "OPTIONS") return res.writeHead(204, cors), res.end();
  const url = new URL(req.url ?? "/", "http://x");
  const perPage = Number(url.searchParams.get("per_page") ?? 30);
  res.writeHead(url.pathname === "/user/repos" ? 200 : 404, { ...cors, "content-type": "application/json" });
  res.end(JSON.stringify(url.pathname === "/user/repos" ? repos.slice(0, perPage) : { message: "Not Found" }));
});
await new Promise((r) => github.listen(0, "127.0.0.1", r));
const githubUrl = `http://127.0.0.1:${github.address().port}`;

const repo = (i) => ({
  name: `repo-${i}`,
  full_name: `orlek/repo-${i}`,
  private: i % 3 === 0,
  description: `Sample repository number ${i} with a description long enough to wrap onto its second line`,
  language: ["TypeScript", "Rust", "Go", "Python", "Kotlin"][i % 5],
  stargazers_count: i * 3,
  forks_count: i % 7,
  open_issues_count: i % 4,
  pushed_at: new Date(Date.UTC(2026, 11, 14) - i * 60_000).toISOString(),
});

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function paintMs(page, url, cards) {
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForFunction((n) => document.querySelectorAll("[data-testid=repo-card]").length === n, cards);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return Date.now() - t0;
}

// Scrolls the grid's scrolling ancestor a fixed step each frame and records the frame intervals.
async function scrollFrames(page) {
  return page.evaluate(async () => {
    let el = document.querySelector("[data-testid=repo-card]");
    while (el && !(el.scrollHeight > el.clientHeight && getComputedStyle(el).overflowY !== "visible")) el = el.parentElement;
    const deltas = [];
    let last = performance.now();
    for (let i = 0; i < 240; i++) {
      await new Promise((r) => requestAnimationFrame(r));
      const now = performance.now();
      deltas.push(now - last);
      last = now;
      el.scrollTop = (el.scrollTop + 40) % Math.max(1, el.scrollHeight - el.clientHeight);
    }
    return deltas.slice(5);
  });
}

const harness = await startBenchHarness(["--github-url", githubUrl]);
const browser = await chromium.launch({ executablePath: chromiumOptions.executablePath, args: chromiumOptions.args });
const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
try {
  await harness.invoke("github_pat_set", { value: TOKEN });
  console.log(`GitHub grid bench, median of ${RUNS} loads each (ms from navigation to the grid painted)`);
  const line = [];
  for (const n of [50, 5000]) {
    repos = Array.from({ length: n }, (_, i) => repo(i));
    const shown = Math.min(n, 100);
    const url = new URL("/github", harness.url).toString();
    await paintMs(page, url, shown); // warm-up
    const times = [];
    for (let i = 0; i < RUNS; i++) times.push(await paintMs(page, url, shown));
    line.push(`${n} repos (${shown} cards): ${median(times)} ms`);
    const d = await scrollFrames(page);
    const mean = d.reduce((a, b) => a + b, 0) / d.length;
    const dropped = d.filter((x) => x > 1.5 * (1000 / 60)).length;
    line.push(`scroll: ${(1000 / mean).toFixed(1)} fps, longest frame ${Math.max(...d).toFixed(1)} ms, ${dropped}/${d.length} frames over 25 ms`);
  }
  console.log(line.join("\n"));
} finally {
  await harness.invoke("github_pat_set", { value: "" }).catch(() => {});
  await browser.close();
  await harness.stop();
  github.close();
}
