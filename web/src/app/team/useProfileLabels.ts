// The profile label map: handle and display name for a set of people, kept up to date live.
import { useEffect, useMemo, useState } from "react";
import { getPublicProfiles, onPublicProfileUpdate } from "@/lib/team/profiles";
import type { Label } from "./access";

/** Entries are added and replaced, never removed; the map is read again when the set of ids changes. */
export function useProfileLabels(ids: readonly string[]): ReadonlyMap<string, Label> {
  const key = useMemo(() => [...new Set(ids.filter(Boolean))].sort().join(","), [ids]);
  const [labels, setLabels] = useState<ReadonlyMap<string, Label>>(() => new Map());

  useEffect(() => {
    if (!key) return;
    let live = true;
    void getPublicProfiles(key.split(",")).then((found) => {
      if (!live || found.size === 0) return;
      setLabels((cur) => {
        const next = new Map(cur);
        for (const [id, p] of found) next.set(id, { handle: p.handle, display_name: p.display_name });
        return next;
      });
    });
    return () => {
      live = false;
    };
  }, [key]);

  useEffect(
    () =>
      onPublicProfileUpdate((p) =>
        setLabels((cur) => new Map(cur).set(p.id, { handle: p.handle, display_name: p.display_name })),
      ),
    [],
  );

  return labels;
}
