// Loading the board, moving a card to another status, and applying the AI's priority order.
import { useEffect, useState } from "react";
import { toast } from "sonner";
import { runPrioritize } from "@/lib/aiActions";
import { db } from "@/lib/db";
import { saveThen, useHostData } from "@/lib/hostData";
import type { FeatureRow } from "@/lib/records";
import { dropStatus, moveCard } from "./features";

export function useFeaturesData() {
  const features = useHostData(() => db.featuresList());
  // Loaded with the board; the prioritisation reads its own fresh copy.
  const pains = useHostData(() => db.painsList());
  const [busy, setBusy] = useState(false);

  const firstError = features.data === undefined ? features.error : null;
  useEffect(() => {
    if (firstError) toast.error(firstError);
  }, [firstError]);

  // A failed first load shows empty columns; the toast says why.
  const list: FeatureRow[] | undefined = features.data ?? (features.error !== null ? [] : undefined);

  const reloadAll = async () => {
    await Promise.all([features.reload(), pains.reload()]);
  };

  /** A card dropped over a column (or over nothing). */
  const drop = async (card: FeatureRow, overColumn: string | null) => {
    const status = dropStatus(card.status, overColumn);
    if (!status) return;
    // The card lands at once; a refused write puts the host's board back.
    features.setData((cur) => moveCard(cur ?? [], card.id, status));
    const ok = await saveThen(() => db.featuresUpsert({ id: card.id, status }), {
      label: "feature status",
      reload: features.reload,
    });
    if (!ok) await features.reload();
  };

  const prioritize = async () => {
    if (busy) return;
    setBusy(true);
    try {
      // Board order is the host's order of the loaded list. Ranks written before a failure
      // stay, so the board reloads either way.
      await runPrioritize(list ?? []);
      await reloadAll();
    } finally {
      setBusy(false);
    }
  };

  return { list, busy, drop, prioritize, reloadAll };
}
