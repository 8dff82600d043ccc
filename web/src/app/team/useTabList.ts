// A tab's list read from the backend when the tab opens; a failed read keeps what is shown.
import { useCallback, useEffect, useState } from "react";

export function useTabList<T>(read: () => Promise<T[]>, deps: readonly unknown[]) {
  const [items, setItems] = useState<T[]>([]);
  const [loaded, setLoaded] = useState(false);
  const reload = useCallback(async () => {
    try {
      setItems(await read());
    } catch {
      // Failed reads leave the list as it was, without a message.
    }
    setLoaded(true);
  }, deps);
  useEffect(() => {
    void reload();
  }, [reload]);
  return { items, loaded, reload };
}
