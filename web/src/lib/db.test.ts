// The client object: every method sends its command name with exactly its argument keys.
import { beforeEach, describe, expect, it } from "vitest";
import { db } from "./db";
import { DB_CALLS as TABLE } from "./dbCalls";
import { installFakeBridge, type Call } from "./testBridge";

let calls: Call[];
beforeEach(() => {
  calls = installFakeBridge();
});

describe("db", () => {
  it.each(TABLE)("%s", async (_name, run, cmd, args) => {
    await run();
    expect(calls).toEqual([{ cmd, args }]);
  });

  it("lists the methods in the table's order", () => {
    const names = [...new Set(TABLE.map((r) => r[0].split(" ")[0]))];
    expect(Object.keys(db)).toEqual(names);
  });

  it("covers all 61 commands", () => {
    expect(new Set(TABLE.map((r) => r[2])).size).toBe(61);
    expect(Object.keys(db)).toHaveLength(61);
  });

  it("passes the host's error text through unchanged", async () => {
    installFakeBridge(() => new Error("database error: UNIQUE constraint failed: build_logs.date"));
    await expect(db.buildLogsUpsert({ date: "2025-03-05" })).rejects.toBe(
      "database error: UNIQUE constraint failed: build_logs.date",
    );
  });
});
