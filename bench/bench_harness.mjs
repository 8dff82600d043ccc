// The page benches' harness: vantoro-harness over a fresh data folder, its store marked past the
// first run (as the page tests do) so pages open straight into the shell.
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const harnessPath =
  process.env.VANTORO_HARNESS ?? join(dirname(fileURLToPath(import.meta.url)), "..", "build", "vantoro-harness");

const PAST_FIRST_RUN = { profile_complete: "1", onboarding_tour_complete: "1", data_reset_version: "0.1.2" };

/** Starts the harness (extra flags such as `--github-url` pass through); `stop()` also removes the folder. */
export async function startBenchHarness(extraArgs = []) {
  const dataDir = mkdtempSync(join(tmpdir(), "vantoro-bench-"));
  const child = spawn(harnessPath, ["--data-dir", dataDir, "--port", "0", ...extraArgs], { stdio: ["ignore", "pipe", "inherit"] });
  const ready = await new Promise((resolve, reject) => {
    createInterface({ input: child.stdout }).on("line", (line) => {
      const m = /^vantoro-harness ready (\S+) key=(\S+)$/.exec(line.trim());
      if (m) resolve({ url: m[1], key: m[2] });
    });
    child.once("exit", (code) => reject(new Error(`harness exited with ${code}`)));
  });
  const db = join(dataDir, "vantoro.db");
  const rows = Object.entries(PAST_FIRST_RUN).map(([k, v]) => `('${k}', '${v}')`).join(", ");
  execFileSync("sqlite3", [db, `INSERT OR REPLACE INTO settings (key, value) VALUES ${rows};`]);
  return {
    url: ready.url,
    dataDir,
    db,
    invoke: (cmd, args = {}) =>
      fetch(new URL("/invoke", ready.url), {
        method: "POST",
        headers: { "content-type": "application/json" },
        body: JSON.stringify({ key: ready.key, cmd, args }),
      }),
    async stop() {
      const exited = new Promise((r) => child.once("exit", r));
      child.kill("SIGTERM");
      await exited;
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
}
