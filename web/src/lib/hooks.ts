// Small hooks the pages share: window events from the shell, the query parameters of a jump and
// the rows a list has opened in place.
import { useCallback, useEffect, useRef, useState } from "react";
import { useSearchParams } from "react-router-dom";
import { NEW_EVENT } from "./events";

/** Runs the handler on a window-wide event for as long as the component is mounted. */
export function useWindowEvent(name: string, handler: (e: Event) => void): void {
  const ref = useRef(handler);
  ref.current = handler;
  useEffect(() => {
    const listener = (e: Event) => ref.current(e);
    window.addEventListener(name, listener);
    return () => window.removeEventListener(name, listener);
  }, [name]);
}

/** Ctrl+N: the page on screen starts a new record. */
export function useNewRecord(handler: () => void): void {
  useWindowEvent(NEW_EVENT, () => handler());
}

/** A query parameter set by another page ("focus", "stage", "user"); null when absent. */
export function useQueryParam(name: "focus" | "stage" | "user"): string | null {
  const [params] = useSearchParams();
  return params.get(name);
}

/**
 * The ids of the rows opened in place, and a toggle that stays the same function, so memoised rows
 * skip redrawing while a long list scrolls.
 */
export function useOpenRows(): [ReadonlySet<string>, (id: string) => void] {
  const [open, setOpen] = useState<ReadonlySet<string>>(() => new Set());
  const toggle = useCallback(
    (id: string) =>
      setOpen((s) => {
        const n = new Set(s);
        if (!n.delete(id)) n.add(id);
        return n;
      }),
    [],
  );
  return [open, toggle];
}
