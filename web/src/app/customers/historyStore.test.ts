// The sparkline history store: nothing is read while rows fly past, only rows still shown are read,
// an answer reaches only its own row, and a forget drops both the history and a stale answer.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { MrrPoint } from "./history";
import { SETTLE_MS, createHistoryStore } from "./historyStore";

const point = (mrr: number): MrrPoint => ({ at: "2025-01-01T00:00:00.000Z", mrr });

/** A reader whose answers the test releases by hand. */
function reader() {
  const asks: { id: string; resolve: (p: MrrPoint[]) => void; reject: (e: unknown) => void }[] = [];
  const read = vi.fn(
    (id: string) => new Promise<MrrPoint[]>((resolve, reject) => void asks.push({ id, resolve, reject })),
  );
  return { read, asks };
}

/** A shown row: subscribed and asking, as the row's hook does. */
function show(store: ReturnType<typeof createHistoryStore>, id: string) {
  const onChange = vi.fn();
  const leave = store.subscribe(id, onChange);
  store.want(id);
  return { onChange, leave };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("history store", () => {
  it("reads nothing while asks keep coming, then only the rows still shown, once each", () => {
    const { read, asks } = reader();
    const store = createHistoryStore(read);
    const gone = show(store, "a");
    vi.advanceTimersByTime(SETTLE_MS - 1);
    show(store, "b");
    gone.leave();
    show(store, "b");
    vi.advanceTimersByTime(SETTLE_MS - 1);
    expect(read).not.toHaveBeenCalled();

    vi.advanceTimersByTime(1);
    expect(asks.map((a) => a.id)).toEqual(["b"]);

    // The row that left asks again when it shows; the one being read is not read twice.
    show(store, "a");
    show(store, "b");
    vi.advanceTimersByTime(SETTLE_MS);
    expect(asks.map((a) => a.id)).toEqual(["b", "a"]);
  });

  it("an answer reaches only its own row; a failed read is an empty history", async () => {
    const { read, asks } = reader();
    const store = createHistoryStore(read);
    const a = show(store, "a");
    const b = show(store, "b");
    vi.advanceTimersByTime(SETTLE_MS);

    asks[0].resolve([point(1), point(2)]);
    await vi.runAllTimersAsync();
    expect(a.onChange).toHaveBeenCalledTimes(1);
    expect(b.onChange).not.toHaveBeenCalled();
    expect(store.get("a")?.map((p) => p.mrr)).toEqual([1, 2]);

    asks[1].reject(new Error("database error: disk I/O error"));
    await vi.runAllTimersAsync();
    expect(store.get("b")).toEqual([]);
  });

  it("after a forget the row reads again and an answer to the older read is dropped", async () => {
    const { read, asks } = reader();
    const store = createHistoryStore(read);
    const row = show(store, "a");
    vi.advanceTimersByTime(SETTLE_MS);

    store.forget("a");
    expect(row.onChange).toHaveBeenCalledTimes(1);
    store.want("a");
    vi.advanceTimersByTime(SETTLE_MS);
    expect(asks).toHaveLength(2);

    asks[1].resolve([point(5), point(9)]);
    asks[0].resolve([point(5)]);
    await vi.runAllTimersAsync();
    expect(store.get("a")?.map((p) => p.mrr)).toEqual([5, 9]);
  });
});
