// Smoke test of vantoro-harness over real HTTP: the ready line, POST /invoke (answers, refusals,
// malformed requests, a store round trip), the pages with their security policy and injected bridge
// script, route fallback, path attacks, every file of the web build coming back unchanged, start-up
// failures and a clean stop. Run: VANTORO_HARNESS=build/vantoro-harness node --test smoke.mjs
import assert from "node:assert/strict";
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { runHarness, startHarness, stopHarness, tempDir } from "./harness_process.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webDist = process.env.VANTORO_WEB_DIST ?? path.join(repo, "web/dist");

let h;
let dataDir;

before(async () => {
  dataDir = path.join(tempDir("vantoro-harness-smoke-"), "data");
  h = await startHarness(["--data-dir", dataDir]);
});

after(async () => {
  if (h) await stopHarness(h);
  fs.rmSync(path.dirname(dataDir), { recursive: true, force: true });
});

// A raw HTTP request: the path goes out exactly as written (no URL normalisation).
function request(method, rawPath, { body, headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request(
      { host: "127.0.0.1", port: h.port, method, path: rawPath, headers: { ...headers } },
      (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      },
    );
    req.on("error", reject);
    if (body !== undefined) req.write(body);
    req.end();
  });
}

// The key goes first, as the page's bridge script sends it.
const wire = ({ key, ...rest }) => JSON.stringify(key === undefined ? rest : { key, ...rest });

async function invoke(payload) {
  const body = typeof payload === "string" || Buffer.isBuffer(payload) ? payload : wire(payload);
  const r = await request("POST", "/invoke", { body, headers: { "content-type": "application/json" } });
  return { status: r.status, text: r.body.toString("utf8"), type: r.headers["content-type"] };
}

const sha256 = (text) => `'sha256-${crypto.createHash("sha256").update(text, "utf8").digest("base64")}'`;

function scriptSrc(csp) {
  const d = csp.split(";").map((s) => s.trim()).find((s) => s.startsWith("script-src "));
  return d ? d.split(/\s+/).slice(1) : [];
}

// The injected bridge script: the first element of <head>.
function injected(html) {
  const m = /<head[^>]*><script>([\s\S]*?)<\/script>/i.exec(html);
  assert.ok(m, "no script first in <head>");
  return m[1];
}

// Inline scripts by a plain pattern: fine for the bundler's output, independent of the host's scanner.
function inlineScripts(html) {
  const out = [];
  html = html.replace(/<!--[\s\S]*?-->/g, "").replace(/<(title|style|textarea)\b[^>]*>[\s\S]*?<\/\1\s*>/gi, "");
  for (const m of html.matchAll(/<script\b((?:[^>"']|"[^"]*"|'[^']*')*)>([\s\S]*?)<\/script\s*>/gi))
    if (!/\ssrc\s*=/i.test(" " + m[1])) out.push(m[2].replace(/\r\n?/g, "\n"));
  return out;
}

test("the ready line names a loopback URL and the key", () => {
  assert.match(h.line, /^vantoro-harness ready http:\/\/127\.0\.0\.1:\d+\/ key=[0-9a-f]{32}$/);
});

test("invoke answers app_version", async () => {
  const r = await invoke({ cmd: "app_version", args: {}, key: h.key });
  assert.equal(r.status, 200);
  assert.equal(r.text, '{"ok":"0.1.3"}');
  assert.match(r.type, /^application\/json/);
});

test("errors come back as err with HTTP 200", async () => {
  assert.deepEqual(await invoke({ cmd: "no_such_command", args: {}, key: h.key }), {
    status: 200,
    text: '{"err":"Command no_such_command not found"}',
    type: "application/json; charset=utf-8",
  });
  const r = await invoke({ cmd: "interviews_get", args: { id: 5 }, key: h.key });
  assert.equal(r.status, 200);
  assert.match(JSON.parse(r.text).err, /^invalid args `id` for command `interviews_get`: /);
});

test("a wrong or missing key is refused with 403", async () => {
  for (const payload of [
    { cmd: "app_version", args: {}, key: "0".repeat(32) },
    { cmd: "app_version", args: {} },
    { cmd: "app_version", args: {}, key: 42 },
    { cmd: "setting_set", args: { key: "k", value: "v" }, key: h.key.slice(0, -1) },
  ]) {
    const r = await invoke(payload);
    assert.equal(r.status, 403, JSON.stringify(payload));
    assert.ok("err" in JSON.parse(r.text));
  }
  const unchanged = await invoke({ cmd: "setting_get", args: { key: "k" }, key: h.key });
  assert.equal(unchanged.text, '{"ok":null}', "a refused request must not reach the store");
});

test("a body without the key first is refused unread, whatever follows", async () => {
  const deep = "[".repeat(50000) + "]".repeat(50000);
  const wide = "{" + Array.from({ length: 160000 }, (_, i) => `"k${i}":0`).join(",") + "}";
  const bodies = [
    "not json",
    "",
    "[1,2]",
    '"text"',
    '{"args":{}}',
    '{"cmd":5}',
    `{"cmd":"app_version","args":{},"key":"${h.key}"}`,
    `{"cmd":"app_version","args":{"x":${deep}}}`,
    `{"cmd":"app_version","args":${wide}}`,
    `{"cmd":"app_version","args":{"x":[${"1,".repeat(1000000)}1]}}`,
  ];
  for (const body of bodies) {
    const r = await invoke(body);
    assert.equal(r.status, 403, body.slice(0, 60));
    assert.deepEqual(JSON.parse(r.text), { err: "bridge key refused" });
  }
  assert.equal((await invoke({ cmd: "app_version", key: h.key })).text, '{"ok":"0.1.3"}', "the harness still answers");
});

test("a keyed request the bridge cannot read is a 400 that says why", async () => {
  const keyed = `{"key":${JSON.stringify(h.key)},`;
  const cases = [
    [keyed + '"cmd":"app_version",}', "json error: the request body is not a JSON object"],
    [keyed + '"args":{}}', "the request has no text cmd"],
    [keyed + '"cmd":5}', "the request has no text cmd"],
    [keyed + '"cmd":"app_version","args":[1]}', "args must be a JSON object"],
    [keyed + '"cmd":"app_version","kind":"desktop"}', "unknown bridge message kind"],
    [keyed + `"cmd":"app_version","args":{"x":${"[".repeat(50000) + "]".repeat(50000)}}}`,
      "json error: the request is nested deeper than 64 levels"],
    [Buffer.concat([Buffer.from(keyed + '"cmd":"setting_get","args":{"key":"caf'), Buffer.from([0xe9]), Buffer.from('"}}')]),
      "json error: the request text is not valid UTF-8"],
  ];
  for (const [body, err] of cases) {
    const r = await invoke(body);
    assert.equal(r.status, 400, String(body).slice(0, 80));
    assert.deepEqual(JSON.parse(r.text), { err }, String(body).slice(0, 80));
  }
});

test("a body over the size limit is refused from its length with a JSON answer", async () => {
  // Only the head is sent: the answer must come without the body being read.
  const answer = await new Promise((resolve, reject) => {
    const socket = net.connect(h.port, "127.0.0.1", () =>
      socket.write(`POST /invoke HTTP/1.1\r\nHost: 127.0.0.1:${h.port}\r\nContent-Type: application/json\r\n` +
        `Content-Length: ${(16 << 20) + 1}\r\n\r\n{"key":"${h.key}",`));
    let text = "";
    socket.on("data", (d) => {
      text += d;
      if (text.includes("\r\n\r\n") && text.trimEnd().endsWith("}")) socket.destroy(), resolve(text);
    });
    socket.on("error", reject);
    socket.on("close", () => resolve(text));
  });
  assert.match(answer, /^HTTP\/1\.1 413 /);
  assert.deepEqual(JSON.parse(answer.slice(answer.indexOf("\r\n\r\n") + 4)), { err: "the request is larger than 16 MiB" });
});

test("missing or null args count as an empty object", async () => {
  assert.equal((await invoke({ cmd: "app_version", key: h.key })).text, '{"ok":"0.1.3"}');
  assert.equal((await invoke({ cmd: "app_version", args: null, key: h.key })).text, '{"ok":"0.1.3"}');
});

test("store commands reach the database in the data folder", async () => {
  const value = "zwölf \u{1F600} </script>";
  assert.equal((await invoke({ cmd: "setting_set", args: { key: "smoke", value }, key: h.key })).text, '{"ok":null}');
  assert.deepEqual(JSON.parse((await invoke({ cmd: "setting_get", args: { key: "smoke" }, key: h.key })).text), {
    ok: value,
  });
  const dbPath = JSON.parse((await invoke({ cmd: "db_path_str", key: h.key })).text).ok;
  assert.equal(dbPath, path.join(dataDir, "vantoro.db"));
  assert.ok(fs.statSync(dbPath).size > 0);
});

test("the secret store is wired in", { skip: process.env.VANTORO_TEST_KEYRING !== "1" && "no private keyring" }, async () => {
  assert.equal((await invoke({ cmd: "github_pat_set", args: { value: "ghp_smoke" }, key: h.key })).text, '{"ok":null}');
  assert.equal((await invoke({ cmd: "github_pat_has", key: h.key })).text, '{"ok":true}');
});

test("pages carry the policy with the injected script's hash and their own", async () => {
  const r = await request("GET", "/");
  assert.equal(r.status, 200);
  assert.equal(r.headers["content-type"], "text/html; charset=utf-8");
  const csp = r.headers["content-security-policy"];
  assert.ok(csp, "no content-security-policy header");
  const html = r.body.toString("utf8");
  const bridge = injected(html);
  assert.ok(bridge.includes(JSON.stringify(h.key)), "the key is not in the bridge script");
  assert.ok(!bridge.includes("__VANTORO_BRIDGE_KEY__"));
  const sources = scriptSrc(csp);
  assert.deepEqual(sources.slice(0, 2), ["'self'", "'unsafe-inline'"]);
  for (const s of inlineScripts(html)) assert.ok(sources.includes(sha256(s)), "missing hash for " + s.slice(0, 80));
  for (const d of ["default-src 'self'", "frame-ancestors 'none'", "object-src 'none'", "form-action 'none'"])
    assert.ok(csp.includes(d), d);
  assert.match(csp, /connect-src 'self' ipc: https:\/\/\*\.supabase\.co wss:\/\/\*\.supabase\.co /);
});

test("/settings answers its page, or the start page when the build has none", async () => {
  const start = await request("GET", "/index.html");
  const own = fs.existsSync(path.join(webDist, "settings/index.html"));
  const want = own ? await request("GET", "/settings/index.html") : start;
  const settings = await request("GET", "/settings");
  assert.equal(settings.status, 200);
  assert.deepEqual(settings.body, want.body);
  assert.deepEqual((await request("GET", "/no/such/route?x=1")).body, start.body);
});

test("every file of the web build comes back unchanged", async () => {
  const files = [];
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else files.push(path.relative(webDist, p).split(path.sep).join("/"));
    }
  };
  walk(webDist);
  assert.ok(files.includes("index.html"));
  const built = fs.statSync(process.env.VANTORO_HARNESS).mtimeMs;
  const newer = files.filter((f) => fs.statSync(path.join(webDist, f)).mtimeMs > built);
  assert.deepEqual(newer, [], "the web build changed after the harness was built; rebuild it");
  for (const f of files) {
    const r = await request("GET", "/" + f.split("/").map(encodeURIComponent).join("/"));
    assert.equal(r.status, 200, f);
    const want = fs.readFileSync(path.join(webDist, f));
    if (/\.html?$/.test(f)) {
      const html = r.body.toString("utf8");
      const withoutBridge = html.replace("<script>" + injected(html) + "</script>", "");
      assert.equal(withoutBridge, want.toString("utf8"), f);
      assert.ok(r.headers["content-security-policy"], f);
    } else {
      assert.ok(r.body.equals(want), f + " differs");
      assert.equal(r.headers["content-security-policy"], undefined, f);
    }
  }
  const js = files.find((f) => f.endsWith(".js"));
  if (js) assert.equal((await request("GET", "/" + js)).headers["content-type"], "text/javascript; charset=utf-8");
});

test("no request path reaches outside the page table", async () => {
  const start = (await request("GET", "/")).body;
  for (const p of [
    "/../../../../etc/passwd",
    "/..%2f..%2f..%2fetc%2fpasswd",
    "/%2e%2e/%2e%2e/%2e%2e/etc/passwd",
    "/%252e%252e/%252e%252e/etc/passwd",
    "/..\\..\\..\\etc\\passwd",
    "/..%5c..%5cetc%5cpasswd",
    "/index.html%00.js",
    "/%00",
    "/%",
    "/%zz",
    "/%c0%ae%c0%ae/etc/passwd",
    "/proc/self/environ",
    "//etc/passwd",
  ]) {
    const r = await request("GET", p);
    assert.equal(r.status, 200, p);
    assert.deepEqual(r.body, start, p);
  }
});

test("only the loopback names may ask", async () => {
  const r = await request("GET", "/", { headers: { host: `attacker.example:${h.port}` } });
  assert.equal(r.status, 421);
  assert.ok(!r.body.toString().includes(h.key));
  const ok = await request("GET", "/", { headers: { host: `localhost:${h.port}` } });
  assert.equal(ok.status, 200);
});

test("start-up failures stop with their message", async () => {
  const scratch = tempDir("vantoro-harness-fail-");
  try {
    const file = path.join(scratch, "a-file");
    fs.writeFileSync(file, "x");
    const notDir = await runHarness(["--data-dir", path.join(file, "sub")]);
    assert.notEqual(notDir.code, 0);
    assert.match(notDir.stderr, /^resolve db path: /);
    assert.equal(notDir.stdout, "");

    const blocked = path.join(scratch, "blocked");
    fs.mkdirSync(path.join(blocked, "vantoro.db"), { recursive: true });
    const noDb = await runHarness(["--data-dir", blocked]);
    assert.notEqual(noDb.code, 0);
    assert.match(noDb.stderr, /^open db: /);

    for (const args of [["--port", "70000"], ["--port"], ["--key", "has space"], ["--bogus"], ["--github-url", "ftp://x"],
                      ["--source-manifest-url", "file:///etc/hostname"], ["--source-manifest-url", "http://"],
                      ["--backend-url", "http://127.0.0.1:9; script-src *"], ["--backend-url", "http://127.0.0.1:9/rest"]]) {
      const bad = await runHarness(args);
      assert.equal(bad.code, 2, args.join(" "));
      assert.match(bad.stderr, /^vantoro-harness: /);
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});

test("a given port and key are used; SIGTERM stops cleanly", async () => {
  const scratch = tempDir("vantoro-harness-port-");
  try {
    const probe = http.createServer();
    await new Promise((r) => probe.listen(0, "127.0.0.1", r));
    const port = probe.address().port;
    await new Promise((r) => probe.close(r));
    const other = await startHarness(["--data-dir", scratch, "--port", String(port), "--key", "fixed-key_1"]);
    assert.equal(other.line, `vantoro-harness ready http://127.0.0.1:${port}/ key=fixed-key_1`);
    const end = await stopHarness(other);
    assert.deepEqual(end, { code: 0, signal: null });
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});

test("--backend-url admits that origin and its websocket form to connect-src, nothing else", async () => {
  const scratch = tempDir("vantoro-harness-backend-");
  let other;
  try {
    other = await startHarness(["--data-dir", scratch, "--backend-url", "http://127.0.0.1:54321/"]);
    const r = await fetch(other.url);
    const csp = r.headers.get("content-security-policy");
    const connect = csp.split(";").map((d) => d.trim()).find((d) => d.startsWith("connect-src "));
    assert.match(connect, / http:\/\/127\.0\.0\.1:54321 ws:\/\/127\.0\.0\.1:54321$/);
    // Everything else as without the flag (script-src differs anyway: each run has its own bridge key).
    const rest = (policy) => policy.split("; ").filter((d) => !d.startsWith("script-src "));
    const plain = (await request("GET", "/")).headers["content-security-policy"];
    assert.deepEqual(rest(csp.replace(" http://127.0.0.1:54321 ws://127.0.0.1:54321", "")), rest(plain));
  } finally {
    if (other) await stopHarness(other);
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});

test("--anthropic-url, --github-url and --source-manifest-url point the services at stand-ins", async () => {
  const seen = [];
  const standIn = http.createServer((req, res) => {
    let body = "";
    req.on("data", (c) => (body += c));
    req.on("end", () => {
      seen.push({ method: req.method, url: req.url, apiKey: req.headers["x-api-key"], auth: req.headers.authorization });
      res.setHeader("content-type", "application/json");
      if (req.method === "POST" && req.url === "/anthropic/v1/messages")
        res.end(JSON.stringify({ content: [{ type: "text", text: "pong" }] }));
      else if (req.method === "GET" && req.url === "/github/user") {
        res.setHeader("x-oauth-scopes", "repo, read:user");
        res.end(JSON.stringify({ login: "octo", name: null, avatar_url: null }));
      } else if (req.method === "GET" && req.url === "/source/updates.json/") {
        res.end(JSON.stringify({ version: "0.2.0" }));
      } else {
        res.statusCode = 404;
        res.end("{}");
      }
    });
  });
  await new Promise((r) => standIn.listen(0, "127.0.0.1", r));
  const base = `http://127.0.0.1:${standIn.address().port}`;
  const scratch = tempDir("vantoro-harness-urls-");
  let other;
  try {
    const manifest = `${base}/source/updates.json/`;  // kept as given, unlike the service bases
    other = await startHarness(["--data-dir", scratch, "--anthropic-url", `${base}/anthropic/`, "--github-url", `${base}/github`,
                                "--source-manifest-url", manifest]);
    const call = async (cmd, args) => {
      const r = await fetch(other.url + "invoke", { method: "POST", body: JSON.stringify({ key: other.key, cmd, args }) });
      assert.equal(r.status, 200);
      return r.json();
    };
    const anthropicKey = "sk-ant-stand-in-0123456789";
    assert.deepEqual(await call("anthropic_key_validate", { value: anthropicKey }), { ok: true });
    const pat = "ghp_" + "a".repeat(36);
    const user = await call("github_pat_validate", { value: pat });
    assert.equal(user.ok?.login, "octo", JSON.stringify(user));
    assert.deepEqual(user.ok.scopes, ["repo", "read:user"]);
    const sources = (await call("update_sources", {})).ok;
    assert.equal(sources.source_manifest_url, manifest);
    assert.match(sources.release_manifest_url, /^https:\/\/raw\.githubusercontent\.com\//);
    assert.equal((await call("update_check", { url: sources.source_manifest_url })).ok?.latest, "0.2.0");
    assert.deepEqual(
      seen.map((s) => [s.method, s.url]),
      [["POST", "/anthropic/v1/messages"], ["GET", "/github/user"], ["GET", "/source/updates.json/"]],
    );
    assert.equal(seen[0].apiKey, anthropicKey);
    assert.equal(seen[1].auth, "Bearer " + pat);
  } finally {
    if (other) await stopHarness(other);
    await new Promise((r) => standIn.close(r));
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});

test("stalled AI calls leave a worker for short calls, and SIGTERM still stops at once", async () => {
  const held = [];
  const standIn = http.createServer((req, res) => {
    if (req.url.startsWith("/anthropic/")) return held.push(res);  // accepted, never answered
    res.setHeader("content-type", "application/json");
    res.end(JSON.stringify({ version: "0.1.3", download_url: null, notes: null }));
  });
  await new Promise((r) => standIn.listen(0, "127.0.0.1", r));
  const base = `http://127.0.0.1:${standIn.address().port}`;
  const scratch = tempDir("vantoro-harness-stall-");
  let other;
  try {
    other = await startHarness(["--data-dir", scratch, "--anthropic-url", `${base}/anthropic`]);
    const call = (cmd, args) =>
      fetch(other.url + "invoke", { method: "POST", body: JSON.stringify({ key: other.key, cmd, args }) }).then(
        (r) => r.json(),
        (e) => ({ transport: String(e) }),
      );
    const stalled = Array.from({ length: 4 }, () => call("anthropic_key_validate", { value: "sk-ant-stand-in-0123456789" }));
    for (let i = 0; i < 100 && held.length < 3; i++) await new Promise((r) => setTimeout(r, 50));
    assert.equal(held.length, 3, "three AI calls reach the service; the fourth waits for a long-call thread");
    const update = await call("update_check", { url: `${base}/manifest.json` });
    assert.equal(update.ok?.latest, "0.1.3", JSON.stringify(update));

    const started = Date.now();
    const end = await stopHarness(other);
    other = null;
    assert.deepEqual(end, { code: 0, signal: null });
    assert.ok(Date.now() - started < 4000, `stopping took ${Date.now() - started} ms`);
    for (const answer of await Promise.all(stalled)) assert.ok(!("ok" in answer), JSON.stringify(answer));
  } finally {
    if (other) await stopHarness(other);
    for (const res of held) res.destroy();
    await new Promise((r) => standIn.close(r));
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
