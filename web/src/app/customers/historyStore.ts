// MRR histories for the table's sparklines: read once the list has held still for a moment, only
// for the rows still shown then, and each answer redraws only its own row (not the page).
import { useCallback, useEffect, useState, useSyncExternalStore } from "react";
import { db } from "@/lib/db";
import { customerMrrKey } from "@/lib/settings";
import { readMrrHistory, type MrrPoint } from "./history";

export interface HistoryStore {
  /** Reads the history unless it is known or being read. */
  want(id: string): void;
  get(id: string): MrrPoint[] | undefined;
  subscribe(id: string, onChange: () => void): () => void;
  /** Drops what is known, so showing rows read it again (after the page rewrote it). */
  forget(id: string): void;
}

/** Quiet time after the last ask before reading: rows flying past while scrolling cost no read. */
export const SETTLE_MS = 120;

/**
 * A store over `read`; a failed read counts as an empty history. Asks wait until none came for
 * `settleMs`; rows that left by then are asked again when they show.
 */
export function createHistoryStore(read: (id: string) => Promise<MrrPoint[]>, settleMs = SETTLE_MS): HistoryStore {
  const known = new Map<string, MrrPoint[]>();
  const reads = new Map<string, Promise<MrrPoint[]>>();
  const listeners = new Map<string, Set<() => void>>();
  const waiting = new Set<string>();
  let timer: ReturnType<typeof setTimeout> | undefined;
  const notify = (id: string) => listeners.get(id)?.forEach((f) => f());

  const start = (id: string) => {
    const asking = read(id).catch(() => [] as MrrPoint[]);
    reads.set(id, asking);
    void asking.then((points) => {
      // After a forget the row asks again; an answer to the older ask is dropped.
      if (reads.get(id) !== asking) return;
      known.set(id, points);
      notify(id);
    });
  };
  const settle = () => {
    timer = undefined;
    for (const id of waiting) if (listeners.has(id)) start(id);
    waiting.clear();
  };

  return {
    want(id) {
      if (reads.has(id) || known.has(id)) return;
      waiting.add(id);
      clearTimeout(timer);
      timer = setTimeout(settle, settleMs);
    },
    get: (id) => known.get(id),
    subscribe(id, onChange) {
      let set = listeners.get(id);
      if (!set) listeners.set(id, (set = new Set()));
      set.add(onChange);
      return () => {
        set.delete(onChange);
        if (set.size === 0) listeners.delete(id);
      };
    },
    forget(id) {
      reads.delete(id);
      waiting.delete(id);
      known.delete(id);
      notify(id);
    },
  };
}

const readStored = (id: string) => db.settingGet(customerMrrKey(id)).then(readMrrHistory);

/** One store for the page's lifetime, reading through the host. */
export function useHistoryStore(): HistoryStore {
  const [store] = useState(() => createHistoryStore(readStored));
  return store;
}

/** The row's history, asked for while it is unknown. */
export function useHistory(store: HistoryStore, id: string): MrrPoint[] | undefined {
  const subscribe = useCallback((onChange: () => void) => store.subscribe(id, onChange), [store, id]);
  const history = useSyncExternalStore(subscribe, () => store.get(id));
  useEffect(() => {
    if (history === undefined) store.want(id);
  }, [store, id, history]);
  return history;
}
