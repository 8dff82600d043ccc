// The strategy writer: pauses coalesce, flush keeps the last keystrokes, order and failures.
import { describe, expect, it } from "vitest";
import { coalescer, type Timers } from "./coalesce";

function fakeTimers() {
  let next = 1;
  const pending = new Map<number, () => void>();
  const timers: Timers = {
    set: (fn) => (pending.set(next, fn), next++),
    clear: (h) => void pending.delete(h as number),
  };
  const fire = () => {
    const all = [...pending.values()];
    pending.clear();
    all.forEach((fn) => fn());
  };
  return { timers, fire, count: () => pending.size };
}

describe("coalescer", () => {
  it.each([
    { name: "a burst writes once, the whole last text", pushes: ["a", "ab", "abc"], fireAfter: [2], flushAtEnd: false, writes: ["abc"] },
    { name: "two bursts write twice", pushes: ["a", "ab", "abc"], fireAfter: [0, 2], flushAtEnd: false, writes: ["a", "abc"] },
    { name: "leaving before the pause ends still writes", pushes: ["x", "xy"], fireAfter: [], flushAtEnd: true, writes: ["xy"] },
    { name: "flush with nothing waiting writes nothing", pushes: ["x"], fireAfter: [0], flushAtEnd: true, writes: ["x"] },
    { name: "an emptied text is written as empty", pushes: ["x", ""], fireAfter: [1], flushAtEnd: true, writes: [""] },
  ])("$name", async ({ pushes, fireAfter, flushAtEnd, writes }) => {
    const t = fakeTimers();
    const written: string[] = [];
    const c = coalescer(async (s) => void written.push(s), 300, t.timers);
    pushes.forEach((p, i) => {
      c.push(p);
      if (fireAfter.includes(i)) t.fire();
    });
    if (flushAtEnd) c.flush();
    await c.settled();
    expect(written).toEqual(writes);
    expect(t.count()).toBe(0);
  });

  it("runs writes one after another and survives a failing one", async () => {
    const t = fakeTimers();
    const log: string[] = [];
    let release!: () => void;
    const first = new Promise<void>((r) => (release = r));
    const c = coalescer(async (s) => {
      log.push(`start ${s}`);
      if (s === "1") await first;
      if (s === "2") throw new Error("disk full");
      log.push(`end ${s}`);
    }, 300, t.timers);
    c.push("1");
    c.flush();
    c.push("2");
    c.flush();
    c.push("3");
    c.flush();
    await Promise.resolve();
    expect(log).toEqual(["start 1"]);
    release();
    await c.settled();
    expect(log).toEqual(["start 1", "end 1", "start 2", "start 3", "end 3"]);
  });
});
