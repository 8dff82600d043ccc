// The messages page's data: the conversation list and the own profile, kept fresh by the live feeds.
import { useCallback, useEffect, useRef, useState } from "react";
import { listConversations, onDirectMessage, type Conversation } from "@/lib/team/directMessages";
import { getMyProfile, onPublicProfileUpdate } from "@/lib/team/profiles";

export interface Inbox {
  loaded: boolean;
  conversations: Conversation[];
  /** The own profile turned messages off. */
  ownDmOff: boolean;
  reload: () => void;
}

export function useInbox(): Inbox {
  const [loaded, setLoaded] = useState(false);
  const [conversations, setConversations] = useState<Conversation[]>([]);
  const [ownDmOff, setOwnDmOff] = useState(false);
  const latest = useRef(0);

  // Failures keep what the list had; only the newest reading lands.
  const reload = useCallback(() => {
    const n = ++latest.current;
    listConversations().then(
      (list) => n === latest.current && setConversations(list),
      () => {},
    );
  }, []);

  useEffect(() => {
    let alive = true;
    const n = ++latest.current;
    Promise.all([listConversations().catch(() => null), getMyProfile().catch(() => null)]).then(([list, me]) => {
      if (!alive) return;
      if (list && n === latest.current) setConversations(list);
      setOwnDmOff(me?.dm_enabled === false);
      setLoaded(true);
    });
    const offMessages = onDirectMessage(() => reload());
    const offProfiles = onPublicProfileUpdate((p) =>
      setConversations((cur) =>
        cur.map((c) => (c.with_user_id === p.id ? { ...c, with_display_name: p.display_name, with_handle: p.handle } : c)),
      ),
    );
    return () => {
      alive = false;
      offMessages();
      offProfiles();
    };
  }, [reload]);

  return { loaded, conversations, ownDmOff, reload };
}
