// The replies under one unfolded post: read at unfolding, then live, with a composer.
import { useEffect, useState } from "react";
import { toast } from "sonner";
import { SiteDevBadge } from "@/components/team/SiteDevBadge";
import { ChatComposer } from "@/components/ui/ChatComposer";
import { failureText } from "@/lib/errors";
import { authorLabel, createForumReply, listForumReplies, onForumReply, REPLY_MAX, type ForumReply } from "@/lib/team/forum";
import { onPublicProfileUpdate } from "@/lib/team/profiles";
import { AuthorBadge } from "./AuthorBadge";
import { useAuthorLabels } from "./useForum";
import { formatDateTime } from "@/lib/intl";

const clock = (iso: string) => formatDateTime(new Date(iso), { hour: "2-digit", minute: "2-digit" });

export function Replies({ postId }: { postId: string }) {
  const [replies, setReplies] = useState<ForumReply[]>([]);
  const [loaded, setLoaded] = useState(false);
  const { labels, learn, update } = useAuthorLabels();

  useEffect(() => {
    let alive = true;
    listForumReplies(postId)
      .catch(() => [] as ForumReply[])
      .then((list) => {
        if (!alive) return;
        learn(list.map((r) => r.author_id));
        setReplies((cur) => [...list, ...cur.filter((r) => !list.some((x) => x.id === r.id))]);
        setLoaded(true);
      });
    const offReplies = onForumReply(postId, (r) => {
      learn([r.author_id]);
      setReplies((cur) => (cur.some((x) => x.id === r.id) ? cur : [...cur, r]));
    });
    const offProfiles = onPublicProfileUpdate((p) => {
      update(p.id, { handle: p.handle, display_name: p.display_name });
      setReplies((cur) => cur.map((r) => (r.author_id === p.id ? { ...r, author_name: p.display_name } : r)));
    });
    return () => {
      alive = false;
      offReplies();
      offProfiles();
    };
  }, [postId, learn, update]);

  const send = async (text: string) => {
    try {
      const r = await createForumReply(postId, text);
      setReplies((cur) => (cur.some((x) => x.id === r.id) ? cur : [...cur, r]));
      return true;
    } catch (e) {
      toast.error(failureText(e));
      return false;
    }
  };

  return (
    <div aria-label="Replies" role="region" className="border-t border-border bg-background/40 px-5 py-4">
      {loaded && replies.length === 0 && <p className="pb-3 text-sm text-muted">No replies yet. Be the first to chime in.</p>}
      <ul className="space-y-3 pb-3">
        {replies.map((r) => {
          const l = r.author_id ? labels.get(r.author_id) : undefined;
          return (
            <li key={r.id} className="flex gap-2.5">
              <AuthorBadge row={r} labels={l} small />
              <div className="min-w-0 flex-1">
                <div className="flex items-center gap-2 text-xs">
                  <span className="font-medium text-foreground">{authorLabel(l, r.author_name)}</span>
                  <SiteDevBadge handle={l?.handle} />
                  <span className="text-muted">{clock(r.created_at)}</span>
                </div>
                <p className="mt-0.5 text-sm break-words whitespace-pre-wrap text-foreground-2 select-text">{r.body}</p>
              </div>
            </li>
          );
        })}
      </ul>
      <ChatComposer placeholder="Reply…" sendLabel="Send reply" maxLength={REPLY_MAX} maxHeightClass="max-h-35" onSend={send} />
    </div>
  );
}
