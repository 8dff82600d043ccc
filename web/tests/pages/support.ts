// Page-test support: the loopback harness, headless Chromium and a stand-in AI service.
import { spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer, type IncomingMessage, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { chromium, type BrowserContext, type Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach } from "vitest";

// Headless flags for this closed network, shared with the harness's own browser check.
const chromiumOptions: { executablePath: string; args: string[] } = JSON.parse(
  readFileSync(new URL("../chromium.json", import.meta.url), "utf8"),
);

export interface Harness {
  url: string;
  key: string;
  dataDir: string;
  invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  stop(): Promise<void>;
}

function harnessPath(): string {
  const path = process.env.VANTORO_HARNESS;
  if (!path) throw new Error("VANTORO_HARNESS must name the vantoro-harness executable");
  return path;
}

/** What a workspace past its first run holds: the profile and the tour done, the data reset passed. */
export const PAST_FIRST_RUN: Record<string, string> = {
  profile_complete: "1",
  onboarding_tour_complete: "1",
  data_reset_version: "0.1.2",
};

/**
 * A harness over a fresh data folder. Its store starts past the first run (and `db_reset` through
 * `invoke` lands there again), so pages open straight into the shell; `firstRun: true` keeps the
 * store as empty as a new installation.
 */
export async function startHarness(
  opts: { anthropicUrl?: string; backendUrl?: string; githubUrl?: string; sourceManifestUrl?: string; firstRun?: boolean } = {},
): Promise<Harness> {
  const dataDir = mkdtempSync(join(tmpdir(), "vantoro-pages-"));
  const args = ["--data-dir", dataDir, "--port", "0"];
  if (opts.anthropicUrl) args.push("--anthropic-url", opts.anthropicUrl);
  if (opts.backendUrl) args.push("--backend-url", opts.backendUrl);
  if (opts.githubUrl) args.push("--github-url", opts.githubUrl);
  if (opts.sourceManifestUrl) args.push("--source-manifest-url", opts.sourceManifestUrl);
  const child: ChildProcess = spawn(harnessPath(), args, { stdio: ["ignore", "pipe", "pipe"] });
  let stderr = "";
  child.stderr!.on("data", (d) => (stderr += String(d)));

  const ready = await new Promise<{ url: string; key: string }>((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("harness did not get ready: " + stderr)), 20_000);
    const lines = createInterface({ input: child.stdout! });
    lines.on("line", (line) => {
      const m = /^vantoro-harness ready (\S+) key=(\S+)$/.exec(line.trim());
      if (m) {
        clearTimeout(timer);
        resolve({ url: m[1], key: m[2] });
      }
    });
    child.once("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`harness exited with ${code}: ${stderr}`));
    });
  });

  async function send<T>(cmd: string, a: Record<string, unknown>): Promise<T> {
    const res = await fetch(new URL("/invoke", ready.url), {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ key: ready.key, cmd, args: a }), // the key first, or the harness refuses unread
    });
    const body = (await res.json()) as { ok?: T; err?: unknown };
    if ("ok" in body) return body.ok as T;
    throw new Error(`${cmd} failed: ${JSON.stringify(body.err)}`);
  }
  const pastFirstRun = async () => {
    for (const [key, value] of Object.entries(PAST_FIRST_RUN)) await send("setting_set", { key, value });
  };
  if (!opts.firstRun) await pastFirstRun();

  return {
    ...ready,
    dataDir,
    async invoke<T>(cmd: string, a: Record<string, unknown> = {}) {
      const answer = await send<T>(cmd, a);
      if (cmd === "db_reset" && !opts.firstRun) await pastFirstRun();
      return answer;
    },
    async stop() {
      if (child.exitCode === null) {
        const exited = new Promise((r) => child.once("exit", r));
        child.kill("SIGTERM");
        await exited;
      }
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
}

export interface Browser {
  context: BrowserContext;
  page: Page;
  close(): Promise<void>;
}

export async function openBrowser(): Promise<Browser> {
  const profile = mkdtempSync(join(tmpdir(), "vantoro-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOptions.executablePath,
    headless: true,
    viewport: { width: 1280, height: 800 },
    locale: "en-US",
    args: chromiumOptions.args,
  });
  const page = context.pages()[0] ?? (await context.newPage());
  return {
    context,
    page,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export interface AiRequest {
  path: string;
  headers: IncomingMessage["headers"];
  body: {
    model?: string;
    system?: string;
    messages: { role: string; content: string }[];
  };
}

export interface AiStandIn {
  url: string;
  requests: AiRequest[];
  /** Decides the reply text (and an optional delay) for each request; with `status` the request
   *  fails with that HTTP status and `text` as the service's error message. */
  reply: (req: AiRequest) => { text: string; delayMs?: number; status?: number };
  close(): Promise<void>;
}

/** A stand-in for the Anthropic Messages API on 127.0.0.1. */
export async function startAiStandIn(): Promise<AiStandIn> {
  const ai: AiStandIn = {
    url: "",
    requests: [],
    reply: () => ({ text: "ok" }),
    close: async () => {},
  };
  const server: Server = createServer((req, res) => {
    let raw = "";
    req.on("data", (d) => (raw += String(d)));
    req.on("end", () => {
      const request: AiRequest = { path: req.url ?? "", headers: req.headers, body: JSON.parse(raw || "{}") };
      ai.requests.push(request);
      const { text, delayMs = 0, status } = ai.reply(request);
      setTimeout(() => {
        if (status) {
          res.writeHead(status, { "content-type": "application/json" });
          res.end(JSON.stringify({ type: "error", error: { type: "api_error", message: text } }));
          return;
        }
        res.writeHead(200, { "content-type": "application/json" });
        res.end(
          JSON.stringify({
            id: "msg_standin",
            type: "message",
            role: "assistant",
            model: request.body.model ?? "stand-in",
            content: [{ type: "text", text }],
            stop_reason: "end_turn",
            usage: { input_tokens: 1, output_tokens: 1 },
          }),
        );
      }, delayMs);
    });
  });
  await new Promise<void>((r) => server.listen(0, "127.0.0.1", r));
  ai.url = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  ai.close = () => new Promise((r) => server.close(() => r()));
  return ai;
}

export const TEST_AI_KEY = "sk-ant-test-0123456789abcdefghij";

export interface AiSuite {
  ai: AiStandIn;
  h: Harness;
  b: Browser;
  page: Page;
  /** Empty store, the test key stored, the stand-in's log cleared and its reply back to "ok". */
  reset(): Promise<void>;
  stop(): Promise<void>;
}

/** One page-test file with AI actions: the stand-in, a harness pointed at it and a browser. */
export async function startAiSuite(): Promise<AiSuite> {
  if (process.env.VANTORO_TEST_KEYRING !== "1") {
    throw new Error("storing the AI key needs a private Secret Service: run under tests/support/with-keyring.sh");
  }
  const ai = await startAiStandIn();
  const h = await startHarness({ anthropicUrl: ai.url });
  const b = await openBrowser();
  return {
    ai,
    h,
    b,
    page: b.page,
    async reset() {
      await h.invoke("db_reset");
      await h.invoke("anthropic_key_set", { value: TEST_AI_KEY });
      ai.requests.length = 0;
      ai.reply = () => ({ text: "ok" });
    },
    async stop() {
      await b.close();
      // The keyring outlives the harness; leave no key behind for the next file.
      await h.invoke("anthropic_key_set", { value: "" }).catch(() => {});
      await h.stop();
      await ai.close();
    },
  };
}

/** The toast that holds the text. */
export const toastWith = (page: Page, text: string) => page.locator("[data-sonner-toast]").filter({ hasText: text });

/**
 * One harness and one browser for a test file, through the file's hooks; `resetEach` empties the
 * store before every test. `receive` hands them to the file's own variables.
 */
export function usePageSuite(
  receive: (suite: { h: Harness; b: Browser; page: Page }) => void,
  opts: { resetEach?: boolean } = {},
): void {
  let h: Harness | undefined;
  let b: Browser | undefined;
  beforeAll(async () => {
    h = await startHarness();
    b = await openBrowser();
    receive({ h, b, page: b.page });
  });
  afterAll(async () => {
    await b?.close();
    await h?.stop();
  });
  if (opts.resetEach) beforeEach(async () => void (await h!.invoke("db_reset")));
}
