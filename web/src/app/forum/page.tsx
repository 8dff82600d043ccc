// The forum page: one public board of posts with live arrivals, tag filters, compose and moderation.
import { Radio } from "lucide-react";
import { useMemo, useState } from "react";
import { toast } from "sonner";
import { useTeamSession } from "@/components/team/useTeamSession";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { EmptyState } from "@/components/ui/EmptyState";
import { Page } from "@/components/ui/Page";
import { TeamPageState } from "@/components/ui/TeamPageState";
import { VirtualList } from "@/components/ui/VirtualList";
import { cn } from "@/lib/cn";
import { failureText } from "@/lib/errors";
import { deleteForumPost, distinctTags, filterPosts, type ForumPost } from "@/lib/team/forum";
import { ComposePanel } from "./ComposePanel";
import { PostCard } from "./PostCard";
import { TagChip } from "./TagChip";
import { useForum } from "./useForum";

export default function ForumPage() {
  const session = useTeamSession();
  const [composing, setComposing] = useState(false);
  const ready = session.state === "ready";
  return (
    <Page
      title="Forum"
      subtitle="Shipping out loud. Realtime feed — bugs, ideas, wins."
      actions={
        ready && (
          <button
            type="button"
            onClick={() => setComposing((c) => !c)}
            className="h-8 rounded-full border border-border bg-surface px-4 text-xs font-medium text-foreground hover:border-border-strong"
          >
            {composing ? "Close" : "New post"}
          </button>
        )
      }
    >
      {ready ? (
        <Board ownId={session.user.id} composing={composing} onPosted={() => setComposing(false)} />
      ) : (
        <TeamPageState state={session.state} signIn="Sign in to join the forum." loading="Loading forum…" />
      )}
    </Page>
  );
}

function Board({ ownId, composing, onPosted }: { ownId: string; composing: boolean; onPosted: () => void }) {
  const forum = useForum();
  const [tag, setTag] = useState<string | null>(null);
  const [deleting, setDeleting] = useState<ForumPost | null>(null);
  const tags = useMemo(() => distinctTags(forum.posts), [forum.posts]);
  const shown = useMemo(() => filterPosts(forum.posts, tag), [forum.posts, tag]);
  const now = Date.now();

  if (!forum.ready) {
    return (
      <p role="status" className="py-12 text-center text-sm text-muted">
        Loading forum…
      </p>
    );
  }
  const handle = deleting?.author_id ? forum.labels.get(deleting.author_id)?.handle : null;
  const remove = async () => {
    if (!deleting) return;
    try {
      await deleteForumPost(deleting.id);
      toast.success("Deleted");
      await forum.reload();
    } catch (e) {
      toast.error(failureText(e));
      return false;
    }
  };

  return (
    <>
      {composing && (
        <ComposePanel
          onPosted={() => {
            onPosted();
            void forum.reload();
          }}
        />
      )}
      {tags.length > 0 && (
        <div role="toolbar" aria-label="Filter" className="sticky top-0 layer-raised -mx-1 mb-4 flex flex-wrap items-center gap-1.5 bg-background/90 px-1 py-2 backdrop-blur">
          <span className="mr-1 text-2xs font-semibold tracking-caps text-muted uppercase">Filter</span>
          <button
            type="button"
            aria-pressed={tag === null}
            onClick={() => setTag(null)}
            className={cn(
              "h-6 rounded-full border px-2.5 text-2xs font-medium",
              tag === null ? "border-accent/50 bg-accent-soft text-accent ring-3 ring-accent/12" : "border-border text-accent",
            )}
          >
            All
          </button>
          {tags.map((t) => (
            <TagChip key={t} tag={t} use={tag === t ? "selected" : null} pressed={tag === t} onClick={() => setTag(t)} />
          ))}
        </div>
      )}
      {shown.length === 0 ? (
        <EmptyState
          icon={Radio}
          title="Silence on the wire."
          description="Nothing here yet. Drop the first post — ship something, ask something, or break something aloud."
        />
      ) : (
        <VirtualList
          items={shown}
          getKey={(p) => p.id}
          estimateSize={220}
          renderItem={(p, i) => (
            <div className="pb-3">
              <PostCard
                post={p}
                labels={p.author_id ? forum.labels.get(p.author_id) : undefined}
                ownId={ownId}
                admin={forum.admin}
                index={i}
                now={now}
                onDelete={setDeleting}
              />
            </div>
          )}
        />
      )}
      {forum.hasMore && tag === null && (
        <button type="button" onClick={() => void forum.loadMore()} className="mx-auto mt-2 block text-xs text-accent hover:underline">
          Load older posts
        </button>
      )}
      <ConfirmDialog
        open={deleting !== null}
        onOpenChange={(o) => !o && setDeleting(null)}
        title={deleting?.author_id === ownId ? "Delete your post?" : `Delete @${handle || "user"}'s post?`}
        onConfirm={remove}
      />
    </>
  );
}
