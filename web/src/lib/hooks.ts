// Small hooks the pages share: window events from the shell and the query parameters of a jump.
import { useEffect, useRef } from "react";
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
