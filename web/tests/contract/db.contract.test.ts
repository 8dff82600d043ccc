// The client against the host's own command table (dumped by the native build): every method
// sends a command the host has, with exactly the host's argument keys, and every command has a method.
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { beforeAll, describe, expect, it } from "vitest";
import { db } from "../../src/lib/db";
import { DB_CALLS } from "../../src/lib/dbCalls";
import { installFakeBridge, type Call } from "../../src/lib/testBridge";

interface HostCommand {
  name: string;
  args: { key: string; kind: string }[];
}

const buildDir = process.env.VANTORO_BUILD_DIR ?? fileURLToPath(new URL("../../../build", import.meta.url));
const tablePath = join(buildDir, "generated", "commands.json");

let host: Map<string, HostCommand>;
beforeAll(() => {
  if (!existsSync(tablePath)) {
    throw new Error(`${tablePath} is missing: run scripts/build.sh first (or set VANTORO_BUILD_DIR)`);
  }
  const table = JSON.parse(readFileSync(tablePath, "utf8")) as HostCommand[];
  host = new Map(table.map((c) => [c.name, c]));
});

const REQUIRED = new Set(["text", "value", "bool", "messages"]);

describe("client and host command table", () => {
  it.each(DB_CALLS)("%s sends a host command with the host's argument keys", async (_name, run) => {
    const calls: Call[] = installFakeBridge();
    await run();
    expect(calls).toHaveLength(1);
    const { cmd, args } = calls[0];
    const command = host.get(cmd);
    expect(command, `host has no command ${cmd}`).toBeDefined();
    expect(Object.keys(args).sort()).toEqual(command!.args.map((a) => a.key).sort());
    for (const a of command!.args) {
      if (REQUIRED.has(a.kind)) expect(args[a.key], `${cmd}.${a.key} is required`).not.toBeNull();
    }
  });

  it("every host command has a client method, and every method is checked", () => {
    const sent = new Set(DB_CALLS.map((c) => c[2]));
    expect([...host.keys()].filter((name) => !sent.has(name))).toEqual([]);
    const checked = new Set(DB_CALLS.map((c) => c[0].split(" ")[0]));
    expect(Object.keys(db).filter((m) => !checked.has(m))).toEqual([]);
  });
});
