// One forum post: author block (opens a conversation), "new" chip, delete control, text, tags,
// the replies button and the replies panel when unfolded.
import { ChevronDown, Flame, MessageCircle, MessageSquare, Trash2 } from "lucide-react";
import { motion } from "motion/react";
import { useState } from "react";
import { useNavigate } from "react-router-dom";
import { SiteDevBadge } from "@/components/team/SiteDevBadge";
import { Tooltip } from "@/components/ui/Tooltip";
import { cn } from "@/lib/cn";
import { authorLabel, isNewPost, NO_TAG_HAIRLINE, postAccent, replyCountText, withAlpha, type AuthorLabels, type ForumPost } from "@/lib/team/forum";
import { AuthorBadge } from "./AuthorBadge";
import { Replies } from "./Replies";
import { TagChip } from "./TagChip";
import { formatDateTime } from "@/lib/intl";

const when = (iso: string) => formatDateTime(new Date(iso), { dateStyle: "medium", timeStyle: "short" });

export interface PostCardProps {
  post: ForumPost;
  labels?: AuthorLabels;
  ownId: string;
  admin: boolean;
  index: number;
  now: number;
  onDelete: (post: ForumPost) => void;
}

export function PostCard({ post, labels, ownId, admin, index, now, onDelete }: PostCardProps) {
  const navigate = useNavigate();
  const [open, setOpen] = useState(false);
  const accent = postAccent(post);
  const colour = accent ?? "var(--color-accent)";
  const own = !!post.author_id && post.author_id === ownId;
  const label = authorLabel(labels, post.author_name);
  const canMessage = !!post.author_id && !own;
  const message = () => navigate(`/messages?user=${post.author_id}`);
  const replies = post.reply_count ?? 0;

  return (
    <motion.article
      aria-label={post.title}
      initial={{ opacity: 0, y: 6 }}
      animate={{ opacity: 1, y: 0 }}
      transition={{ duration: 0.22, delay: Math.min(index * 0.03, 0.15) }}
      className="relative overflow-hidden rounded-xl border border-border bg-surface"
    >
      <span
        aria-hidden
        className="absolute inset-x-0 top-0 h-px"
        style={{ background: `linear-gradient(90deg, transparent, ${withAlpha(accent ?? NO_TAG_HAIRLINE, 0.6)}, transparent)` }}
      />
      <span aria-hidden className="absolute inset-y-0 left-0 w-0.75" style={{ background: colour }} />
      <div className="px-5 pt-4 pb-3">
        <div className="flex items-start gap-3">
          <Tooltip content={own ? "Your post" : "Message author"}>
            <button
              type="button"
              disabled={!canMessage}
              onClick={message}
              className="flex min-w-0 items-center gap-3 rounded-lg text-left enabled:hover:opacity-90 disabled:cursor-default"
            >
              <AuthorBadge row={post} labels={labels} />
              <span className="min-w-0">
                <span className="flex items-center gap-2">
                  <span className="truncate text-sm font-medium text-foreground">{label}</span>
                  <SiteDevBadge handle={labels?.handle} />
                </span>
                <span className="block text-xs text-muted">{when(post.created_at)}</span>
              </span>
            </button>
          </Tooltip>
          {isNewPost(post.created_at, now) && (
            <span className="mt-1 inline-flex h-5 items-center gap-1 rounded-full border px-1.5 text-3xs font-semibold tracking-caps uppercase" style={{ color: "#e0b341", borderColor: withAlpha("#e0b341", 0.45), background: withAlpha("#e0b341", 0.12) }}>
              <Flame className="size-3" strokeWidth={2.25} />
              new
            </span>
          )}
          <DeleteControl own={own} admin={admin} onDelete={() => onDelete(post)} />
        </div>
        <h3 className="mt-3 text-base font-semibold text-foreground">{post.title}</h3>
        <p className="mt-1.5 text-sm leading-relaxed break-words whitespace-pre-wrap text-foreground-2 select-text">{post.body}</p>
        {(post.tags ?? []).length > 0 && (
          <div className="mt-3 flex flex-wrap gap-1.5">
            {(post.tags ?? []).map((t) => (
              <TagChip key={t} tag={t} use="post" />
            ))}
          </div>
        )}
        <div className="mt-3 flex items-center gap-2 border-t border-border pt-2.5">
          <button
            type="button"
            aria-expanded={open}
            onClick={() => setOpen((o) => !o)}
            className="inline-flex h-7 items-center gap-1.5 rounded-md px-2 text-xs text-muted hover:bg-surface-2 hover:text-foreground"
          >
            <MessageSquare className="size-3.5" />
            {replyCountText(replies)}
            <ChevronDown className={cn("size-3.5 transition-transform", open && "rotate-180")} />
          </button>
          {canMessage && (
            <Tooltip content={"Message " + label}>
              <button type="button" onClick={message} className="inline-flex h-7 items-center gap-1.5 rounded-md px-2 text-xs text-muted hover:bg-surface-2 hover:text-foreground">
                <MessageCircle className="size-3.5" />
                Message
              </button>
            </Tooltip>
          )}
        </div>
      </div>
      {open && <Replies postId={post.id} />}
    </motion.article>
  );
}

function DeleteControl({ own, admin, onDelete }: { own: boolean; admin: boolean; onDelete: () => void }) {
  const allowed = own || admin;
  const tip = own
    ? "Delete your post"
    : admin
      ? "Site admin: moderate this post (only @orlek can delete any post)"
      : "Only @orlek (site developer) can delete forum posts";
  return (
    <Tooltip content={tip}>
      <button
        type="button"
        aria-label={allowed ? tip : "Delete — admin only"}
        disabled={!allowed}
        onClick={onDelete}
        className="relative ml-auto grid size-8 shrink-0 place-items-center rounded-lg text-muted transition-colors enabled:hover:bg-danger/10 enabled:hover:text-danger disabled:opacity-35"
      >
        <Trash2 className="size-4" />
        {admin && !own && (
          <span aria-hidden className="absolute -top-0.5 -right-0.5 grid size-3.5 place-items-center rounded-full bg-accent text-3xs leading-none font-bold text-accent-text">
            o
          </span>
        )}
      </button>
    </Tooltip>
  );
}
