// Page-test support: a stand-in for the raw file host that serves the update manifest, on 127.0.0.1.
import { createServer } from "node:http";
import type { AddressInfo, Socket } from "node:net";

/** What the next GET gets: a manifest as JSON, a status with an optional body, a raw 200 body, or
 *  a connection dropped before any answer. */
export type ManifestAnswer =
  | { manifest: Record<string, unknown> }
  | { status: number; body?: string }
  | { body: string }
  | { drop: true };

export interface ManifestStandIn {
  /** The manifest's address, a raw `updates.json` on a main branch. */
  url: string;
  /** Paths of the requests that reached it, in order. */
  requests: string[];
  answer: ManifestAnswer;
  /** Answers wait until the returned function runs. */
  hold(): () => void;
  close(): Promise<void>;
}

export async function startManifestStandIn(): Promise<ManifestStandIn> {
  let gate: Promise<void> = Promise.resolve();
  const sockets = new Set<Socket>();
  const server = createServer(async (req, res) => {
    standIn.requests.push(req.url ?? "");
    await gate;
    const a = standIn.answer;
    if ("drop" in a) return void req.socket.destroy();
    if ("manifest" in a) {
      res.writeHead(200, { "content-type": "application/json" });
      return void res.end(JSON.stringify(a.manifest));
    }
    res.writeHead("status" in a ? a.status : 200, { "content-type": "application/json" });
    res.end(a.body ?? "");
  });
  server.on("connection", (s) => {
    sockets.add(s);
    s.once("close", () => sockets.delete(s));
  });
  await new Promise<void>((r) => server.listen(0, "127.0.0.1", r));

  const standIn: ManifestStandIn = {
    url: `http://127.0.0.1:${(server.address() as AddressInfo).port}/orlek-dev/vantoro/main/updates.json`,
    requests: [],
    answer: { manifest: { version: "0.1.3" } },
    hold() {
      let release!: () => void;
      gate = new Promise((r) => (release = r));
      return () => {
        gate = Promise.resolve();
        release();
      };
    },
    close() {
      for (const s of sockets) s.destroy();
      return new Promise((r) => server.close(() => r()));
    },
  };
  return standIn;
}
