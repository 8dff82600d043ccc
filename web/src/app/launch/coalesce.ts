// A writer that stores the latest whole text after a short pause, in order, and never drops the
// last change: `flush` writes at once what is still waiting.
export interface Timers {
  set(fn: () => void, ms: number): unknown;
  clear(handle: unknown): void;
}

const browserTimers: Timers = {
  set: (fn, ms) => setTimeout(fn, ms),
  clear: (h) => clearTimeout(h as ReturnType<typeof setTimeout>),
};

export interface Coalescer {
  /** Takes the newest text; it is written once changes pause for the delay. */
  push(text: string): void;
  /** Writes the waiting text now (nothing when none waits). */
  flush(): void;
  /** Resolves when every issued write has answered. */
  settled(): Promise<void>;
}

/** Each write carries the whole text; writes run one after another so the last one wins. A
 *  failing write is swallowed: the next change writes the whole text again. */
export function coalescer(write: (text: string) => Promise<unknown>, delayMs: number, timers: Timers = browserTimers): Coalescer {
  let waiting: string | null = null;
  let handle: unknown = null;
  let chain: Promise<void> = Promise.resolve();

  const flush = () => {
    if (handle !== null) timers.clear(handle);
    handle = null;
    if (waiting === null) return;
    const text = waiting;
    waiting = null;
    chain = chain.then(
      () => write(text).then(
        () => undefined,
        () => undefined,
      ),
    );
  };

  return {
    push(text) {
      waiting = text;
      if (handle !== null) timers.clear(handle);
      handle = timers.set(flush, delayMs);
    },
    flush,
    settled: () => chain,
  };
}
