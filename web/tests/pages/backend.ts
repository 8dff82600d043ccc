// Page-test support: the team-space backend stand-in on 127.0.0.1 over a fresh copy of the migrated database.
import { spawn, spawnSync, type ChildProcess } from "node:child_process";
import { randomBytes } from "node:crypto";
import { fileURLToPath } from "node:url";
import { createInterface } from "node:readline";
import type { Harness } from "./support";

const standInMain = fileURLToPath(new URL("../../../tests/backend-stand-in/main.mjs", import.meta.url));

export interface Backend {
  url: string;
  anonKey: string;
  /** Back to the migrated database as it was at start: no accounts, no rows, no sessions. */
  reset(): Promise<void>;
  /** Account settings of the stand-in: e-mail confirmation and access-token lifetime in seconds. */
  configure(settings: { confirm_email?: boolean; jwt_expiry_seconds?: number }): Promise<void>;
  /** Makes the account with this e-mail the site operator (together with the handle the migrations name). */
  setOperatorEmail(email: string): void;
  stop(): Promise<void>;
}

export async function startBackend(): Promise<Backend> {
  const template = process.env.VANTORO_STANDIN_TEMPLATE;
  if (!template) throw new Error("VANTORO_STANDIN_TEMPLATE is not set: run page tests through tests/pages/run.sh");
  const database = "vantoro_pages_" + randomBytes(6).toString("hex");
  const child: ChildProcess = spawn(process.execPath, [standInMain, "--database", database, "--template", template], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  let stderr = "";
  child.stderr!.on("data", (d) => (stderr += String(d)));

  const ready = await new Promise<{ url: string; anonKey: string; serviceKey: string }>((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("backend stand-in did not get ready: " + stderr)), 30_000);
    createInterface({ input: child.stdout! }).on("line", (line) => {
      const m = /^backend-stand-in ready (\S+) anon=(\S+) service=(\S+)$/.exec(line.trim());
      if (m) {
        clearTimeout(timer);
        resolve({ url: m[1], anonKey: m[2], serviceKey: m[3] });
      }
    });
    child.once("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`backend stand-in exited with ${code}: ${stderr}`));
    });
  });

  async function control(method: string, path: string, body?: unknown) {
    const res = await fetch(ready.url + path, {
      method,
      headers: { apikey: ready.serviceKey, authorization: `Bearer ${ready.serviceKey}`, "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!res.ok) throw new Error(`stand-in ${path} failed: ${res.status} ${await res.text()}`);
  }

  return {
    url: ready.url,
    anonKey: ready.anonKey,
    reset: () => control("POST", "/_standin/reset"),
    configure: (settings) => control("PUT", "/_standin/config", settings),
    setOperatorEmail(email) {
      // psql binds the e-mail as a quoted literal (:'email'); the statement comes on stdin.
      const r = spawnSync("psql", ["-X", "-q", "-v", "ON_ERROR_STOP=1", "-v", `email=${email}`, "-d", database], {
        input: "update private.site_config set operator_email = lower(btrim(:'email'));",
        encoding: "utf8",
      });
      if (r.status !== 0) throw new Error("setting the operator e-mail failed: " + r.stderr);
    },
    async stop() {
      if (child.exitCode === null) {
        const exited = new Promise((r) => child.once("exit", r));
        child.kill("SIGTERM"); // the stand-in drops its database on the way out
        await exited;
      }
    },
  };
}

/** Points the harness's backend settings at the stand-in (start the harness with `backendUrl` for its policy). */
export async function useBackend(harness: Harness, backend: Backend): Promise<void> {
  await harness.invoke("setting_set", { key: "backend_supabase_url", value: backend.url });
  await harness.invoke("setting_set", { key: "backend_supabase_anon_key", value: backend.anonKey });
}
