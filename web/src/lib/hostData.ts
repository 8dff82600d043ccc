// Loading a page's data from the host (useHostData) and the one way a page saves (saveThen).
import { useCallback, useEffect, useRef, useState, type DependencyList } from "react";
import { toast } from "sonner";
import { errorText, failureText } from "./errors";
import { announceSaved } from "./events";

export interface HostData<T> {
  /** The last answer; undefined until the first load succeeds. Kept while reloading. */
  data: T | undefined;
  /** errorText of the last failed load; null after a success. */
  error: string | null;
  /** True while a load (the first or a reload) is running. */
  loading: boolean;
  /** Loads again; never rejects. Resolves once the answer (or failure) is in. */
  reload: () => Promise<void>;
  /** Replaces the data locally (optimistic moves, such as a dragged card), without a load. */
  setData: (update: T | ((current: T | undefined) => T)) => void;
}

/**
 * Runs `loader` on mount and whenever `deps` change. An answer that arrives after a newer load
 * started, or after unmount, is dropped. A reload that fails while data is shown keeps the data
 * and shows the failure in an error toast; a failing first load is left to the page's error state.
 */
export function useHostData<T>(loader: () => Promise<T>, deps: DependencyList = []): HostData<T> {
  const [state, setState] = useState<{ data: T | undefined; error: string | null; loading: boolean }>({
    data: undefined,
    error: null,
    loading: true,
  });
  const loaderRef = useRef(loader);
  loaderRef.current = loader;
  const seq = useRef(0);
  const hasData = useRef(false);

  const reload = useCallback(async () => {
    const mine = ++seq.current;
    setState((s) => (s.loading ? s : { ...s, loading: true }));
    try {
      const data = await loaderRef.current();
      if (mine !== seq.current) return;
      hasData.current = true;
      setState({ data, error: null, loading: false });
    } catch (e) {
      if (mine !== seq.current) return;
      if (hasData.current) toast.error(failureText(e));
      setState((s) => ({ ...s, error: errorText(e), loading: false }));
    }
  }, []);

  useEffect(() => {
    void reload();
    // A load still running when the page goes away is ignored.
    return () => {
      seq.current++;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, deps);

  const setData = useCallback((update: T | ((current: T | undefined) => T)) => {
    hasData.current = true;
    setState((s) => {
      const data = typeof update === "function" ? (update as (c: T | undefined) => T)(s.data) : update;
      // Handing back the current data changes nothing: no render.
      return data === s.data ? s : { ...s, data };
    });
  }, []);

  return { ...state, reload, setData };
}

export interface SaveOptions {
  /** Announced to the status bar after success ("customer", "feature status", ...). */
  label?: string;
  /** Success toast text, when the page's write names one ("Decision saved"). */
  success?: string;
  /** Reloads the page's list after success (usually a HostData's reload). */
  reload?: () => unknown;
}

/**
 * Runs one write the user made. On failure: error toast with the failure text, resolves false
 * (a form keeps what was typed). On success: announce, toast, reload, resolves true.
 */
export async function saveThen(write: () => Promise<unknown>, opts: SaveOptions = {}): Promise<boolean> {
  try {
    await write();
  } catch (e) {
    toast.error(failureText(e));
    return false;
  }
  if (opts.label) announceSaved(opts.label);
  if (opts.success) toast.success(opts.success);
  await opts.reload?.();
  return true;
}
