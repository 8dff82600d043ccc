// One object for the lifetime of a component whose methods always call the latest handlers, so
// memoised children that take it never redraw because a handler was recreated.
import { useMemo, useRef } from "react";

export function useStableActions<T extends object>(actions: T): T {
  const ref = useRef(actions);
  ref.current = actions;
  return useMemo(
    () =>
      new Proxy({} as T, {
        get: (_t, key) => (...args: unknown[]) => (ref.current[key as keyof T] as (...a: unknown[]) => unknown)(...args),
      }),
    [],
  );
}
