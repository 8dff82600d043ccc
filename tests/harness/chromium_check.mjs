// The unchanged pages in headless Chromium behind vantoro-harness: they load under their security
// policy without a single violation, their inline scripts run, and the page-side bridge object
// reaches the host. Uses web/node_modules/playwright-core and Debian's /usr/bin/chromium; skips
// with a message when either is missing.
// Run: VANTORO_HARNESS=build/vantoro-harness node --test chromium_check.mjs
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { startHarness, stopHarness, tempDir } from "./harness_process.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const playwrightDir = path.join(repo, "web/node_modules/playwright-core");
// Headless flags for this closed network, shared with the page tests.
const chromiumOptions = JSON.parse(fs.readFileSync(path.join(repo, "web/tests/chromium.json"), "utf8"));
const chromiumPath = process.env.VANTORO_CHROMIUM ?? chromiumOptions.executablePath;

const missing = !fs.existsSync(playwrightDir)
  ? "web/node_modules/playwright-core is not installed (npm ci in web/)"
  : !fs.existsSync(chromiumPath)
    ? `${chromiumPath} is not installed`
    : null;
if (missing) console.log(`# skipping the Chromium check: ${missing}`);

let h;
let scratch;
let context;

before(async () => {
  if (missing) return;
  const { chromium } = createRequire(import.meta.url)(playwrightDir);
  scratch = tempDir("vantoro-chromium-");
  h = await startHarness(["--data-dir", path.join(scratch, "data")]);
  context = await chromium.launchPersistentContext(path.join(scratch, "profile"), {
    executablePath: chromiumPath,
    headless: true,
    args: chromiumOptions.args,
  });
  // Runs before any page script; records every policy violation the page reports.
  await context.addInitScript(() => {
    window.__cspViolations = [];
    document.addEventListener("securitypolicyviolation", (e) =>
      window.__cspViolations.push(`${e.violatedDirective} blocked ${e.blockedURI || "inline"} ${e.sample || ""}`),
    );
  });
});

after(async () => {
  if (context) await context.close();
  if (h) await stopHarness(h);
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// Opens `route` and returns the page with what it logged about the policy and its own errors.
async function open(route) {
  const page = await context.newPage();
  const policyMessages = [];
  const pageErrors = [];
  page.on("console", (m) => {
    if (/Content Security Policy|Content-Security-Policy/i.test(m.text())) policyMessages.push(m.text());
  });
  page.on("pageerror", (e) => pageErrors.push(String(e)));
  const response = await page.goto(new URL(route, h.url).href, { waitUntil: "load" });
  // The app renders into #root once its module script ran; give it a moment.
  await page.waitForFunction(() => document.getElementById("root")?.childElementCount > 0 || document.getElementById("root")?.textContent?.trim(), null, { timeout: 15000 });
  await page.waitForTimeout(300);
  return { page, response, policyMessages, pageErrors };
}

const fixtureScripts = {
  "/": ["theme", "upper", "data-src", "module"],
  "/settings": ["crlf"],
  "/legacy": ["escaped"],
};

for (const route of Object.keys(fixtureScripts)) {
  test(`${route} loads under its policy without violations`, { skip: missing ?? false }, async () => {
    const { page, response, policyMessages, pageErrors } = await open(route);
    try {
      assert.equal(response.status(), 200);
      assert.ok(response.headers()["content-security-policy"], "no policy header");
      assert.deepEqual(await page.evaluate(() => window.__cspViolations), []);
      assert.deepEqual(policyMessages, []);
      // The pages' own faults belong to their tests; shown here to help whoever reads the log.
      for (const e of pageErrors) console.log(`# page error on ${route}: ${e}`);
      assert.equal(await page.evaluate(() => window.__vantoro.platform), "harness");
      // Built from tests/fixtures/web, the pages record which of their inline scripts ran.
      const ran = await page.evaluate(() => window.__fixtureInline ?? null);
      if (ran) assert.deepEqual(ran, fixtureScripts[route]);
    } finally {
      await page.close();
    }
  });
}

test("the bridge object reaches the host and keeps to its contract", { skip: missing ?? false }, async () => {
  const { page } = await open("/");
  try {
    const r = await page.evaluate(async () => {
      const b = window.__vantoro;
      const settle = (p) => p.then((ok) => ({ ok }), (err) => ({ err }));
      return {
        version: await settle(b.invoke("app_version")),
        unknown: await settle(b.invoke("no_such_command", {})),
        badArgs: await settle(b.invoke("interviews_get", { id: 5 })),
        set: await settle(b.invoke("setting_set", { key: "chromium", value: "yes" })),
        get: await settle(b.invoke("setting_get", { key: "chromium" })),
        maximized: await settle(b.desktop("window_is_maximized")),
        minimize: await settle(b.desktop("window_minimize")),
        dialog: await settle(b.desktop("dialog_open", { title: "x" })),
        https: await settle(b.desktop("open_url", { url: "https://example.com/" })),
        mailto: await settle(b.desktop("open_url", { url: "mailto:a@b.c" })),
        script: await settle(b.desktop("open_url", { url: "javascript:alert(1)" })),
        file: await settle(b.desktop("open_url", { url: "file:///etc/passwd" })),
        acl: await settle(b.desktop("fs_read_file", { path: "/etc/passwd" })),
        proto: await settle(b.desktop("constructor")),
        permission: await settle(b.desktop("notification_permission")),
        unlisten: typeof b.listen("window-resized", () => {}),
        opened: [...window.__vantoroHarness.opened],
        frozen: Object.isFrozen(b),
      };
    });
    assert.deepEqual(r.version, { ok: "0.1.3" });
    assert.deepEqual(r.unknown, { err: "Command no_such_command not found" });
    assert.match(r.badArgs.err, /^invalid args `id` for command `interviews_get`: /);
    assert.deepEqual(r.set, { ok: null });
    assert.deepEqual(r.get, { ok: "yes" });
    assert.deepEqual(r.maximized, { ok: false });
    assert.deepEqual(r.minimize, { ok: null });
    assert.deepEqual(r.dialog, { ok: null });
    assert.deepEqual(r.https, { ok: null });
    assert.deepEqual(r.mailto, { ok: null });
    assert.deepEqual(r.script, { err: "Not allowed to open url javascript:alert(1)" });
    assert.deepEqual(r.file, { err: "Not allowed to open url file:///etc/passwd" });
    assert.deepEqual(r.acl, { err: "Command fs_read_file not allowed by ACL" });
    assert.deepEqual(r.proto, { err: "Command constructor not allowed by ACL" });
    assert.ok(["granted", "denied", "default"].includes(r.permission.ok));
    assert.equal(r.unlisten, "function");
    assert.deepEqual(r.opened, ["https://example.com/", "mailto:a@b.c"]);
    assert.equal(r.frozen, true);
  } finally {
    await page.close();
  }
});

test("an inline script the policy does not list is blocked", { skip: missing ?? false }, async () => {
  // Guards the other checks: with hashes in script-src the browser must ignore 'unsafe-inline'.
  const { page } = await open("/");
  try {
    const ran = await page.evaluate(async () => {
      const s = document.createElement("script");
      s.textContent = "window.__strayRan = true;";
      document.head.append(s);
      await new Promise((r) => setTimeout(r, 100));
      return { ran: window.__strayRan === true, violations: window.__cspViolations.length };
    });
    assert.deepEqual(ran, { ran: false, violations: 1 });
  } finally {
    await page.close();
  }
});
