// The chat of one team: the latest page at opening, older pages on demand, new messages live.
import { useCallback, useEffect, useRef, useState } from "react";
import { onPublicProfileUpdate } from "@/lib/team/profiles";
import { listTeamMessages, mergeMessages, MESSAGE_PAGE, onTeamMessage, type TeamMessage } from "@/lib/team/teamChat";

export function useTeamChat(teamId: string) {
  const [messages, setMessages] = useState<TeamMessage[]>([]);
  const [loaded, setLoaded] = useState(false);
  const [hasOlder, setHasOlder] = useState(false);
  const loadingOlder = useRef(false);
  const latest = useRef(messages);
  latest.current = messages;

  useEffect(() => {
    let live = true;
    // Listen first, then read: a message written in between arrives by one way or both, and shows once.
    const stopFeed = onTeamMessage(teamId, (m) => live && setMessages((cur) => mergeMessages(cur, [m])));
    const stopNames = onPublicProfileUpdate((p) => {
      if (!live || !p.display_name) return;
      setMessages((cur) =>
        cur.some((m) => m.author_id === p.id) ? cur.map((m) => (m.author_id === p.id ? { ...m, author_name: p.display_name } : m)) : cur,
      );
    });
    listTeamMessages(teamId)
      .then((page) => {
        if (!live) return;
        setMessages((cur) => mergeMessages(page, cur));
        setHasOlder(page.length === MESSAGE_PAGE);
      })
      .catch(() => undefined) // a failed read leaves the list empty
      .finally(() => live && setLoaded(true));
    return () => {
      live = false;
      stopFeed();
      stopNames();
    };
  }, [teamId]);

  const loadOlder = useCallback(async () => {
    const first = latest.current[0];
    if (!first || loadingOlder.current) return;
    loadingOlder.current = true;
    try {
      const page = await listTeamMessages(teamId, MESSAGE_PAGE, { created_at: first.created_at, id: first.id });
      setMessages((cur) => mergeMessages(page, cur));
      setHasOlder(page.length === MESSAGE_PAGE);
    } catch {
      // Scrolling up again tries again.
    } finally {
      loadingOlder.current = false;
    }
  }, [teamId]);

  const add = useCallback((m: TeamMessage) => setMessages((cur) => mergeMessages(cur, [m])), []);

  return { messages, loaded, hasOlder, loadOlder, add };
}
