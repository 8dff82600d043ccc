// MRR histories for the table's sparklines: each read once when its row first shows, and an answer
// redraws only the row it is for (not the page, which would redraw every shown row's cells).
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

/** A store over `read`; a failed read counts as an empty history. */
export function createHistoryStore(read: (id: string) => Promise<MrrPoint[]>): HistoryStore {
  const known = new Map<string, MrrPoint[]>();
  const reads = new Map<string, Promise<MrrPoint[]>>();
  const listeners = new Map<string, Set<() => void>>();
  const notify = (id: string) => listeners.get(id)?.forEach((f) => f());

  return {
    want(id) {
      if (reads.has(id)) return;
      const asking = read(id).catch(() => [] as MrrPoint[]);
      void asking.then((points) => {
        // After a forget the row asks again; an answer to the older ask is dropped.
        if (reads.get(id) !== asking) return;
        known.set(id, points);
        notify(id);
      });
      reads.set(id, asking);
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
