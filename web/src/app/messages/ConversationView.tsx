// One open conversation: its header, the newest messages (earlier ones on request), live arrivals
// marked read at once, and the composer unless the other account takes no messages.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { PersonBadge } from "@/components/team/PersonBadge";
import { ChatComposer } from "@/components/ui/ChatComposer";
import { cn } from "@/lib/cn";
import {
  listThread,
  markDirectMessagesRead,
  MESSAGE_MAX,
  onDirectMessage,
  sendDirectMessage,
  type DirectMessage,
} from "@/lib/team/directMessages";
import { getPublicProfile, onPublicProfileUpdate, type PublicProfile } from "@/lib/team/profiles";
import { sendFailureText } from "./sendFailure";
import { formatDateTime } from "@/lib/intl";

const PAGE = 200;
const ignore = () => {};
const clock = (iso: string) => formatDateTime(new Date(iso), { hour: "2-digit", minute: "2-digit" });

export interface ConversationViewProps {
  otherId: string;
  ownId: string;
  onSent: () => void;
  /** Messages of this conversation were marked read. */
  onRead: () => void;
}

export function ConversationView({ otherId, ownId, onSent, onRead }: ConversationViewProps) {
  const [messages, setMessages] = useState<DirectMessage[]>([]);
  const [profile, setProfile] = useState<PublicProfile | null>(null);
  const [loaded, setLoaded] = useState(false);
  const [hasEarlier, setHasEarlier] = useState(false);
  const scroller = useRef<HTMLDivElement>(null);
  const prepended = useRef(false);

  const append = useCallback((m: DirectMessage) => {
    setMessages((cur) => (cur.some((x) => x.id === m.id) ? cur : [...cur, m]));
  }, []);

  useEffect(() => {
    let alive = true;
    Promise.all([listThread(otherId, PAGE).catch(() => []), getPublicProfile(otherId).catch(() => null)]).then(([thread, p]) => {
      if (!alive) return;
      setMessages(thread);
      setHasEarlier(thread.length === PAGE);
      setProfile(p);
      setLoaded(true);
      const unread = thread.filter((m) => m.recipient_id === ownId && !m.read_at).map((m) => m.id);
      // The list's counter follows as soon as the marks are stored.
      if (unread.length > 0) markDirectMessagesRead(unread).then(onRead, ignore);
    });
    const offMessages = onDirectMessage((m) => {
      if (m.sender_id !== otherId && m.recipient_id !== otherId) return;
      append(m);
      if (m.recipient_id === ownId && !m.read_at) markDirectMessagesRead([m.id]).then(onRead, ignore);
    });
    const offProfiles = onPublicProfileUpdate((p) => {
      if (p.id === otherId) setProfile((cur) => ({ ...(cur ?? { id: p.id, dm_enabled: null }), display_name: p.display_name, handle: p.handle }) as PublicProfile);
    });
    return () => {
      alive = false;
      offMessages();
      offProfiles();
    };
  }, [otherId, ownId, append, onRead]);

  // A new message scrolls to the end; a page of earlier ones keeps the reader where they were.
  const count = messages.length;
  const heightBefore = useRef(0);
  useLayoutEffect(() => {
    const el = scroller.current;
    if (!el) return;
    if (prepended.current) {
      prepended.current = false;
      el.scrollTop += el.scrollHeight - heightBefore.current;
      return;
    }
    el.scrollTo({ top: el.scrollHeight, behavior: count > 0 && loaded ? "smooth" : "auto" });
  }, [count, loaded]);

  const loadEarlier = async () => {
    const oldest = messages[0];
    if (!oldest) return;
    const earlier = await listThread(otherId, PAGE, oldest.created_at).catch(() => null);
    if (!earlier) return;
    heightBefore.current = scroller.current?.scrollHeight ?? 0;
    prepended.current = true;
    setHasEarlier(earlier.length === PAGE);
    setMessages((cur) => [...earlier.filter((m) => !cur.some((x) => x.id === m.id)), ...cur]);
  };

  const send = async (text: string) => {
    try {
      append(await sendDirectMessage(otherId, text));
      onSent();
      return true;
    } catch (e) {
      toast.error(sendFailureText(e));
      return false;
    }
  };

  const name = profile?.display_name?.trim() || "Unknown";
  return (
    <>
      <header className="flex items-center gap-3 border-b border-border px-4 py-3">
        <PersonBadge name={profile?.display_name || profile?.handle || "?"} />
        <div className="min-w-0">
          <h2 className="truncate text-sm font-semibold text-foreground">{name}</h2>
          <p className="truncate text-xs text-muted">{profile?.handle ? "@" + profile.handle : "no handle"}</p>
        </div>
      </header>
      <div ref={scroller} role="log" aria-label="Messages" className="min-h-0 flex-1 overflow-y-auto px-4 py-3">
        {hasEarlier && (
          <button type="button" onClick={() => void loadEarlier()} className="mx-auto mb-3 block text-xs text-accent hover:underline">
            Load earlier messages
          </button>
        )}
        {loaded && messages.length === 0 && (
          <p className="py-10 text-center text-sm text-muted">Say hi — your messages are private.</p>
        )}
        {messages.map((m) => (
          <Bubble key={m.id} m={m} own={m.sender_id === ownId} />
        ))}
      </div>
      <div className="border-t border-border p-3">
        {profile?.dm_enabled === false ? (
          <p className="py-2 text-center text-sm text-muted">This user has DMs turned off.</p>
        ) : (
          <ChatComposer
            placeholder="Write a private message…"
            sendLabel="Send"
            maxLength={MESSAGE_MAX}
            maxHeightClass="max-h-40"
            onSend={send}
          />
        )}
      </div>
    </>
  );
}

function Bubble({ m, own }: { m: DirectMessage; own: boolean }) {
  return (
    <div className={cn("mb-2 flex [contain-intrinsic-size:auto_52px] [content-visibility:auto]", own ? "justify-end" : "justify-start")}>
      <div
        data-testid={own ? "own-message" : "their-message"}
        className={cn(
          "max-w-[75%] rounded-2xl px-3 py-2 text-sm",
          own ? "bg-accent text-accent-text" : "border border-border bg-background text-foreground",
        )}
      >
        <p className="break-words whitespace-pre-wrap">{m.body}</p>
        <p className={cn("mt-1 text-right text-3xs", own ? "text-accent-text/70" : "text-muted")}>{clock(m.created_at)}</p>
      </div>
    </div>
  );
}
