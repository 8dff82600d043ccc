// The forum of the team space: posts and replies, their live feeds, and the pure rules of how
// tags, authors and colours are shown.
import { getBackendClient, needClient, needUser } from "./client";
import { subscribeFeed } from "./feeds";

export interface ForumPost {
  id: string;
  author_id: string | null;
  author_name: string | null;
  title: string;
  body: string;
  tags: string[] | null;
  reply_count: number;
  created_at: string;
}

export interface ForumReply {
  id: string;
  post_id: string;
  author_id: string | null;
  author_name: string | null;
  body: string;
  created_at: string;
}

export interface AuthorLabels {
  handle: string | null;
  display_name: string | null;
}

export const TITLE_MAX = 140;
export const POST_BODY_MAX = 4000;
export const REPLY_MAX = 2000;
export const TAGS_MAX = 6;
export const NEW_POST_MS = 1_800_000;

const clamp = (n: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, Math.floor(n)));

/** The newest posts; `before` (a `created_at`) reads the next page of older ones. */
export async function listForumPosts(limit = 50, before?: string): Promise<ForumPost[]> {
  const client = await getBackendClient();
  if (!client) return [];
  let q = client.from("forum_posts").select("*");
  if (before) q = q.lt("created_at", before);
  const { data, error } = await q.order("created_at", { ascending: false }).limit(clamp(limit, 1, 200));
  if (error) throw error;
  return (data ?? []) as ForumPost[];
}

/** Tags as stored: the first six, trimmed, lower-cased, only a-z 0-9 _ -, at most 30 long, no empties. */
export function storedTags(tags: readonly string[]): string[] {
  return tags
    .slice(0, TAGS_MAX)
    .map((t) => t.trim().toLowerCase().replace(/[^a-z0-9_-]/g, "").slice(0, 30))
    .filter((t) => t !== "");
}

export function postDraft(input: { title: string; body: string; tags: readonly string[] }) {
  return {
    title: input.title.trim().slice(0, TITLE_MAX),
    body: input.body.trim().slice(0, POST_BODY_MAX),
    tags: storedTags(input.tags),
  };
}

export async function createForumPost(input: { title: string; body: string; tags: readonly string[] }): Promise<ForumPost> {
  const { client, user } = await needUser();
  const draft = postDraft(input);
  if (!draft.title || !draft.body) throw new Error("Title and body required");
  const { data, error } = await client
    .from("forum_posts")
    .insert({ author_id: user.id, author_name: forumName(user.user_metadata), ...draft })
    .select()
    .single();
  if (error) throw error;
  return data as ForumPost;
}

/** The forum never shows an e-mail address: the metadata's display name, else its handle. */
function forumName(meta: Record<string, unknown> | undefined): string | null {
  const dn = typeof meta?.display_name === "string" ? meta.display_name.trim() : "";
  if (dn) return dn;
  return typeof meta?.handle === "string" && meta.handle ? meta.handle : null;
}

/**
 * Deletes a post. The access rules drop a delete they refuse without an error, so the deleted row
 * is asked back: none means nothing was deleted, which is reported instead of a false success.
 */
export async function deleteForumPost(id: string): Promise<void> {
  const client = await needClient();
  const { data, error } = await client.from("forum_posts").delete().eq("id", id).select("id");
  if (error) throw error;
  if (!data || data.length === 0) throw new Error("Not deleted: the post is gone or only its author and @orlek may delete it");
}

export function onForumPostChange(onNew: (p: ForumPost) => void, onDeleted: (id: string) => void): () => void {
  return subscribeFeed(
    "forum_posts",
    [
      { event: "INSERT", table: "forum_posts" },
      { event: "DELETE", table: "forum_posts" },
    ],
    (p) => {
      if (p.eventType === "DELETE") {
        if (typeof p.old?.id === "string") onDeleted(p.old.id);
      } else onNew(p.new as unknown as ForumPost);
    },
  );
}

export async function listForumReplies(postId: string, limit = 200): Promise<ForumReply[]> {
  const client = await getBackendClient();
  if (!client) return [];
  const { data, error } = await client
    .from("forum_replies")
    .select("*")
    .eq("post_id", postId)
    .order("created_at", { ascending: true })
    .limit(clamp(limit, 1, 500));
  if (error) throw error;
  return (data ?? []) as ForumReply[];
}

export async function createForumReply(postId: string, text: string): Promise<ForumReply> {
  const { client, user } = await needUser();
  const body = text.trim().slice(0, REPLY_MAX);
  if (!body) throw new Error("Reply body required");
  const { data, error } = await client
    .from("forum_replies")
    .insert({ post_id: postId, author_id: user.id, author_name: forumName(user.user_metadata), body })
    .select()
    .single();
  if (error) throw error;
  return data as ForumReply;
}

export function onForumReply(postId: string, cb: (r: ForumReply) => void): () => void {
  return subscribeFeed(
    "forum_replies_" + postId,
    [{ event: "INSERT", table: "forum_replies", filter: `post_id=eq.${postId}` }],
    (p) => cb(p.new as unknown as ForumReply),
  );
}

// ---- how the forum looks ----

export type TagIconName = "bug" | "feature" | "help" | "ship" | "hash";
export const CATEGORIES: readonly { tag: string; icon: TagIconName; accent: string }[] = [
  { tag: "bug", icon: "bug", accent: "#e06262" },
  { tag: "feature", icon: "feature", accent: "#e0b341" },
  { tag: "help", icon: "help", accent: "#6f8eff" },
  { tag: "ship", icon: "ship", accent: "#3fb684" },
];
const PALETTE = ["#7f7fff", "#e66767", "#3fb684", "#e0b341", "#b085ff", "#4ebfd0"];
export const NO_TAG_HAIRLINE = "#6f8eff";

/** 31·h + c over UTF-16 code units, wrapped to signed 32 bits; the absolute value without overflow. */
export function stringHash(text: string): number {
  let h = 0;
  for (let i = 0; i < text.length; i++) h = (Math.imul(31, h) + text.charCodeAt(i)) | 0;
  return Math.abs(h);
}

export function tagAccent(tag: string): string {
  return CATEGORIES.find((c) => c.tag === tag)?.accent ?? PALETTE[stringHash(tag) % PALETTE.length];
}

export function tagIcon(tag: string): TagIconName {
  return CATEGORIES.find((c) => c.tag === tag)?.icon ?? "hash";
}

export function avatarGradient(seed: string): string {
  const hue = stringHash(seed) % 360;
  return `linear-gradient(135deg, hsl(${hue} 60% 55%), hsl(${(hue + 40) % 360} 70% 45%))`;
}

export function authorSeed(row: { author_id: string | null; author_name: string | null }, labels?: AuthorLabels): string {
  return row.author_id || labels?.handle || row.author_name || "anon";
}

export function authorLabel(labels: AuthorLabels | undefined, authorName: string | null): string {
  if (labels?.handle) return "@" + labels.handle;
  const name = labels?.display_name?.trim() || authorName?.trim();
  return name || "anon";
}

/** The badge character: handle, else display name, else `author_name`, else "?". */
export function authorInitial(labels: AuthorLabels | undefined, authorName: string | null): string {
  const source = labels?.handle || labels?.display_name?.trim() || authorName?.trim() || "?";
  return source.charAt(0).toUpperCase();
}

/** #rgb or #rrggbb with an alpha, as rgba(); other texts pass through. */
export function withAlpha(hex: string, alpha: number): string {
  const m = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(hex);
  if (!m) return hex;
  const h = m[1].length === 3 ? [...m[1]].map((c) => c + c).join("") : m[1];
  const [r, g, b] = [0, 2, 4].map((i) => parseInt(h.slice(i, i + 2), 16));
  return `rgba(${r}, ${g}, ${b}, ${alpha})`;
}

export function isNewPost(createdAt: string, now: number): boolean {
  const t = Date.parse(createdAt);
  return Number.isFinite(t) && now - t < NEW_POST_MS;
}

export function replyCountText(n: number): string {
  return `${n} ${n === 1 ? "reply" : "replies"}`;
}

/** A tag typed in the compose panel: no "#" in front, only a-z 0-9 -; null when nothing may be added. */
export function composeTag(typed: string, chosen: readonly string[]): string | null {
  const tag = typed.trim().toLowerCase().replace(/^#+/, "").replace(/[^a-z0-9-]/g, "");
  if (!tag || chosen.includes(tag) || chosen.length >= TAGS_MAX) return null;
  return tag.slice(0, 30);
}

export function distinctTags(posts: readonly ForumPost[]): string[] {
  return [...new Set(posts.flatMap((p) => p.tags ?? []))].sort();
}

export function filterPosts(posts: readonly ForumPost[], tag: string | null): readonly ForumPost[] {
  return tag === null ? posts : posts.filter((p) => (p.tags ?? []).includes(tag));
}

/** The post's colour: its first tag's accent, or null for the theme accent. */
export function postAccent(post: ForumPost): string | null {
  const first = post.tags?.[0];
  return first ? tagAccent(first) : null;
}
