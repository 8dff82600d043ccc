// Page-test support: builds a fixture page from the app's own modules and serves it on 127.0.0.1,
// relaying its host commands to a running harness.
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import type { Harness } from "./support";

const web = fileURLToPath(new URL("../..", import.meta.url));
const TYPES: Record<string, string> = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };

export interface FixtureServer {
  url: string;
  close(): Promise<void>;
}

/** `html` is relative to web/ (tests/pages/kit.html). `override` may answer a command instead of the
 *  harness ({ok} or {err}); undefined passes it on. */
export async function serveFixture(
  h: Harness,
  html: string,
  override?: (cmd: string, args: unknown) => { ok?: unknown; err?: unknown } | undefined,
): Promise<FixtureServer> {
  const out = mkdtempSync(join(tmpdir(), "vantoro-fixture-"));
  await build({
    root: web,
    configFile: false,
    logLevel: "warn",
    plugins: [react(), tailwindcss()],
    resolve: { alias: { "@": join(web, "src") } },
    build: { outDir: out, emptyOutDir: true, rollupOptions: { input: join(web, html) } },
  });
  const server = createServer((req, res) => {
    if (req.method === "POST" && req.url === "/invoke") {
      let raw = "";
      req.on("data", (d) => (raw += String(d)));
      req.on("end", async () => {
        const { cmd, args } = JSON.parse(raw);
        let body = override?.(cmd, args);
        if (!body) {
          const answer = await fetch(new URL("/invoke", h.url), {
            method: "POST",
            headers: { "content-type": "application/json" },
            body: JSON.stringify({ key: h.key, cmd, args }), // the key first, or the harness refuses unread
          });
          body = await answer.json();
        }
        res.writeHead(200, { "content-type": "application/json" });
        res.end(JSON.stringify(body));
      });
      return;
    }
    const path = req.url === "/" ? "/" + html : (req.url ?? "/").split("?")[0];
    try {
      const file = readFileSync(join(out, path));
      res.writeHead(200, { "content-type": TYPES[extname(path)] ?? "application/octet-stream" });
      res.end(file);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise<void>((r) => server.listen(0, "127.0.0.1", r));
  return {
    url: `http://127.0.0.1:${(server.address() as AddressInfo).port}/`,
    async close() {
      await new Promise((r) => server.close(r));
      rmSync(out, { recursive: true, force: true });
    },
  };
}
