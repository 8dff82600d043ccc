// Loading the interviews list (light rows, searched in the store) and pains, the open interview (also
// from a "focus" jump), extraction and deletion.
import { useCallback, useEffect, useRef, useState } from "react";
import { useLocation } from "react-router-dom";
import { toast } from "sonner";
import { runExtraction } from "@/lib/aiActions";
import { db } from "@/lib/db";
import { failureText } from "@/lib/errors";
import { useQueryParam } from "@/lib/hooks";
import { saveThen, useHostData } from "@/lib/hostData";
import type { Interview, InterviewSummary } from "@/lib/records";

// Typing pauses this long before the store is searched; clearing the search shows the list at once.
const SEARCH_PAUSE_MS = 120;

function usePaused(value: string, ms: number): string {
  const [paused, setPaused] = useState(value);
  useEffect(() => {
    if (value === "") {
      setPaused("");
      return;
    }
    const t = setTimeout(() => setPaused(value), ms);
    return () => clearTimeout(t);
  }, [value, ms]);
  return paused;
}

export function useInterviewsData(search: string) {
  const interviews = useHostData(() => db.interviewsSummaries());
  const query = usePaused(search, SEARCH_PAUSE_MS);
  // The search answer; while the next one is on its way the last one stays on screen.
  const found = useHostData(() => (query ? db.interviewsSummaries(query) : Promise.resolve(null)), [query]);
  const pains = useHostData(() => db.painsList());
  const focus = useQueryParam("focus");
  // Each jump is a new visit, so a second jump to the same record opens it again once closed.
  const visit = useLocation().key;

  const [selected, setSelectedNow] = useState<Interview | null>(null);
  const [painsOpen, setPainsOpen] = useState(false);
  const [painFocus, setPainFocus] = useState<{ id: string; visit: string } | null>(null);
  const painFocusShown = useRef<{ id: string; visit: string } | null>(null);
  const [busyId, setBusyId] = useState<string | null>(null);
  const [extractedId, setExtractedId] = useState<string | null>(null);
  // Only the last interview asked for opens; a slower earlier answer is dropped.
  const opening = useRef(0);

  const firstError = interviews.data === undefined ? interviews.error : null;
  useEffect(() => {
    if (firstError) toast.error(`Load failed: ${firstError}`);
  }, [firstError]);

  const shown: InterviewSummary[] = (search !== "" && found.data) || interviews.data || [];

  const { reload: reloadAll } = interviews;
  const { reload: reloadFound } = found;
  const reloadList = useCallback(async () => {
    await Promise.all([reloadAll(), reloadFound()]);
  }, [reloadAll, reloadFound]);

  const setSelected = useCallback((i: Interview | null) => {
    opening.current++;
    setSelectedNow(i);
  }, []);

  /** Opens an interview in the panel with its full record (the list holds only short columns). */
  const openInterview = useCallback((id: string) => {
    const mine = ++opening.current;
    db.interviewsGet(id).then(
      (i) => {
        if (mine === opening.current && i && !i.deleted_at) setSelectedNow(i);
      },
      (e) => toast.error(failureText(e)),
    );
  }, []);

  /** Replaces the panel's interview with the host's copy, if the panel still shows it. */
  const refreshSelected = useCallback(async (id: string) => {
    const fresh = await db.interviewsGet(id).catch(() => null);
    setSelectedNow((cur) => (cur && cur.id === id && fresh ? fresh : cur));
  }, []);

  // A jump with "focus": open that interview; an id that is a pain opens the pains panel on it.
  useEffect(() => {
    if (!focus) return;
    let live = true;
    db.interviewsGet(focus).then(
      (i) => {
        if (!live) return;
        if (i && !i.deleted_at) setSelectedNow(i);
        else setPainFocus({ id: focus, visit });
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, [focus, visit]);
  // Opened once per jump, once the pains are in; a later reload of the pains leaves a closed panel closed.
  useEffect(() => {
    if (!painFocus || painFocus === painFocusShown.current || !pains.data?.some((p) => p.id === painFocus.id)) return;
    painFocusShown.current = painFocus;
    setSelected(null);
    setPainsOpen(true);
  }, [painFocus, pains.data, setSelected]);

  const extract = async (interview: Interview) => {
    if (busyId) return;
    setBusyId(interview.id);
    try {
      const ok = await runExtraction(interview);
      if (ok) setExtractedId(interview.id);
      // Writes made before a failure stay, so the list is reloaded either way.
      await Promise.all([reloadList(), pains.reload(), refreshSelected(interview.id)]);
    } finally {
      setBusyId(null);
    }
  };

  const remove = (interview: Pick<Interview, "id">) =>
    saveThen(() => db.interviewsDelete(interview.id), {
      label: "delete",
      reload: async () => {
        setSelectedNow((cur) => (cur?.id === interview.id ? null : cur));
        await Promise.all([reloadList(), pains.reload()]);
      },
    });

  /** The pains button: shows the pains panel in place of an open interview, or hides it. */
  const togglePains = () => {
    const showing = painsOpen && !selected;
    setSelected(null);
    setPainsOpen(!showing);
  };

  return {
    interviews,
    shown,
    reloadList,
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
