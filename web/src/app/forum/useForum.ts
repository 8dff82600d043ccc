// The forum page's data: the newest posts (older ones a page at a time), the authors' labels, the
// operator flag, and the live feeds of posts and profile changes.
import { useCallback, useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { failureText } from "@/lib/errors";
import { isSiteOperator } from "@/lib/team/client";
import { listForumPosts, onForumPostChange, type AuthorLabels, type ForumPost } from "@/lib/team/forum";
import { getPublicProfiles, onPublicProfileUpdate } from "@/lib/team/profiles";

export const POSTS_PAGE = 50;
export type LabelMap = ReadonlyMap<string, AuthorLabels>;

/** The author labels, read in one request per batch of authors not yet known. */
export function useAuthorLabels() {
  const [labels, setLabels] = useState<LabelMap>(new Map());
  const known = useRef(new Set<string>());
  const learn = useCallback((ids: (string | null)[]) => {
    const missing = [...new Set(ids.filter((id): id is string => !!id && !known.current.has(id)))];
    if (missing.length === 0) return;
    missing.forEach((id) => known.current.add(id));
    getPublicProfiles(missing).then(
      (found) =>
        setLabels((cur) => {
          const next = new Map(cur);
          found.forEach((p, id) => next.set(id, { handle: p.handle, display_name: p.display_name }));
          return next;
        }),
      () => missing.forEach((id) => known.current.delete(id)),
    );
  }, []);
  const update = useCallback((id: string, l: AuthorLabels) => {
    setLabels((cur) => (cur.has(id) ? new Map(cur).set(id, l) : cur));
  }, []);
  return { labels, learn, update };
}

export function useForum() {
  const [ready, setReady] = useState(false);
  const [posts, setPosts] = useState<ForumPost[]>([]);
  const [admin, setAdmin] = useState(false);
  const [hasMore, setHasMore] = useState(false);
  const { labels, learn, update } = useAuthorLabels();

  const load = useCallback(async () => {
    // The operator check and the first page are independent requests.
    const operator = isSiteOperator().then(setAdmin);
    try {
      const list = await listForumPosts(POSTS_PAGE);
      await operator;
      learn(list.map((p) => p.author_id));
      setPosts(list);
      setHasMore(list.length === POSTS_PAGE);
    } catch (e) {
      toast.error(failureText(e));
    }
    setReady(true);
  }, [learn]);

  const loadMore = useCallback(async () => {
    const oldest = posts[posts.length - 1];
    if (!oldest) return;
    try {
      const more = await listForumPosts(POSTS_PAGE, oldest.created_at);
      learn(more.map((p) => p.author_id));
      setPosts((cur) => [...cur, ...more.filter((m) => !cur.some((p) => p.id === m.id))]);
      setHasMore(more.length === POSTS_PAGE);
    } catch (e) {
      toast.error(failureText(e));
    }
  }, [posts, learn]);

  useEffect(() => {
    void load();
    const offPosts = onForumPostChange(
      (p) => {
        learn([p.author_id]);
        setPosts((cur) => (cur.some((x) => x.id === p.id) ? cur : [p, ...cur]));
      },
      (id) => setPosts((cur) => cur.filter((p) => p.id !== id)),
    );
    const offProfiles = onPublicProfileUpdate((p) => {
      update(p.id, { handle: p.handle, display_name: p.display_name });
      setPosts((cur) => (cur.some((x) => x.author_id === p.id) ? cur.map((x) => (x.author_id === p.id ? { ...x, author_name: p.display_name } : x)) : cur));
    });
    return () => {
      offPosts();
      offProfiles();
    };
  }, [load, learn, update]);

  return { ready, posts, admin, labels, hasMore, reload: load, loadMore };
}
