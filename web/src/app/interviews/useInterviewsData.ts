// Loading the interviews and pains, the open interview (also from a "focus" jump), extraction and deletion.
import { useCallback, useEffect, useState } from "react";
import { toast } from "sonner";
import { runExtraction } from "@/lib/aiActions";
import { db } from "@/lib/db";
import { useQueryParam } from "@/lib/hooks";
import { saveThen, useHostData } from "@/lib/hostData";
import type { Interview } from "@/lib/records";

export function useInterviewsData() {
  const interviews = useHostData(() => db.interviewsList());
  const pains = useHostData(() => db.painsList());
  const focus = useQueryParam("focus");

  const [selected, setSelected] = useState<Interview | null>(null);
  const [painsOpen, setPainsOpen] = useState(false);
  const [painFocus, setPainFocus] = useState<string | null>(null);
  const [busyId, setBusyId] = useState<string | null>(null);
  const [extractedId, setExtractedId] = useState<string | null>(null);

  const firstError = interviews.data === undefined ? interviews.error : null;
  useEffect(() => {
    if (firstError) toast.error(`Load failed: ${firstError}`);
  }, [firstError]);

  /** Replaces the panel's interview with the host's copy, if the panel still shows it. */
  const refreshSelected = useCallback(async (id: string) => {
    const fresh = await db.interviewsGet(id).catch(() => null);
    setSelected((cur) => (cur && cur.id === id && fresh ? fresh : cur));
  }, []);

  // A jump with "focus": open that interview; an id that is a pain opens the pains panel on it.
  useEffect(() => {
    if (!focus) return;
    let live = true;
    db.interviewsGet(focus).then(
      (i) => {
        if (!live) return;
        if (i && !i.deleted_at) setSelected(i);
        else setPainFocus(focus);
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, [focus]);
  useEffect(() => {
    if (painFocus && pains.data?.some((p) => p.id === painFocus)) setPainsOpen(true);
  }, [painFocus, pains.data]);

  const extract = async (interview: Interview) => {
    if (busyId) return;
    setBusyId(interview.id);
    try {
      const ok = await runExtraction(interview);
      if (ok) setExtractedId(interview.id);
      // Writes made before a failure stay, so the list is reloaded either way.
      await Promise.all([interviews.reload(), pains.reload(), refreshSelected(interview.id)]);
    } finally {
      setBusyId(null);
    }
  };

  const remove = (interview: Interview) =>
    saveThen(() => db.interviewsDelete(interview.id), {
      label: "delete",
      reload: async () => {
        setSelected((cur) => (cur?.id === interview.id ? null : cur));
        await Promise.all([interviews.reload(), pains.reload()]);
      },
    });

  const openInterview = (id: string) => {
    const row = interviews.data?.find((i) => i.id === id);
    if (row) setSelected(row);
    else void db.interviewsGet(id).then((i) => i && setSelected(i), () => {});
  };

  /** The pains button: shows the pains panel in place of an open interview, or hides it. */
  const togglePains = () => {
    const showing = painsOpen && !selected;
    setSelected(null);
    setPainsOpen(!showing);
  };

  return {
    interviews,
    pains,
    selected,
    setSelected,
    painsOpen,
    setPainsOpen,
    painFocus,
    togglePains,
    busyId,
    extractedId,
    extract,
    remove,
    openInterview,
    refreshSelected,
  };
}
