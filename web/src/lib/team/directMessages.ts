// Direct messages in the team space: threads, sending, reading marks, the derived conversation list
// and the live feed of the signed-in user's messages.
import { currentUser, getBackendClient, needUser } from "./client";
import { subscribeFeed } from "./feeds";
import { getPublicProfiles } from "./profiles";

export interface DirectMessage {
  id: string;
  sender_id: string;
  recipient_id: string;
  sender_name: string | null;
  body: string;
  read_at: string | null;
  created_at: string;
}

export interface Conversation {
  with_user_id: string;
  with_display_name: string | null;
  with_handle: string | null;
  last_body: string;
  last_at: string;
  unread_count: number;
}

export const MESSAGE_MAX = 4000;
const CONVERSATION_SCAN = 500;
// Account ids go into a filter expression; anything but a UUID could change its meaning.
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

export function isAccountId(id: string | null | undefined): id is string {
  return typeof id === "string" && UUID.test(id);
}

/** The text as stored: trimmed and cut to the longest body; empty when blank. */
export function messageBody(text: string): string {
  return text.trim().slice(0, MESSAGE_MAX);
}

/**
 * The newest messages of a pair, shown oldest first. `before` (a `created_at`) reads the page of
 * messages older than the ones on screen.
 */
export async function listThread(otherId: string, limit = 200, before?: string): Promise<DirectMessage[]> {
  const user = await currentUser();
  const client = await getBackendClient();
  if (!user || !client) return [];
  if (!isAccountId(otherId) || !isAccountId(user.id)) return [];
  const own = user.id;
  let q = client
    .from("direct_messages")
    .select("*")
    .or(`and(sender_id.eq.${own},recipient_id.eq.${otherId}),and(sender_id.eq.${otherId},recipient_id.eq.${own})`);
  if (before) q = q.lt("created_at", before);
  const { data, error } = await q.order("created_at", { ascending: false }).limit(limit);
  if (error) throw error;
  return ((data ?? []) as DirectMessage[]).reverse();
}

export async function sendDirectMessage(recipientId: string, text: string): Promise<DirectMessage> {
  const { client, user } = await needUser();
  const body = messageBody(text);
  if (!body) throw new Error("Message body required");
  if (recipientId === user.id) throw new Error("Cannot DM yourself");
  const meta = user.user_metadata ?? {};
  const shown = typeof meta.display_name === "string" && meta.display_name ? meta.display_name : user.email;
  const { data, error } = await client
    .from("direct_messages")
    .insert({ sender_id: user.id, recipient_id: recipientId, sender_name: shown, body })
    .select()
    .single();
  if (error) throw error;
  return data as DirectMessage;
}

/** Marks the messages read; ones already read keep their first reading time. */
export async function markDirectMessagesRead(ids: string[]): Promise<void> {
  if (ids.length === 0) return;
  const client = await getBackendClient();
  if (!client) return;
  const { error } = await client
    .from("direct_messages")
    .update({ read_at: new Date().toISOString() })
    .in("id", ids)
    .is("read_at", null);
  if (error) throw error;
}

/** Walks the messages newest first: one entry per other account, with its last message and unread count. */
export function deriveConversations(ownId: string, newestFirst: DirectMessage[]): Conversation[] {
  const byAccount = new Map<string, Conversation>();
  for (const m of newestFirst) {
    const other = m.sender_id === ownId ? m.recipient_id : m.sender_id;
    let c = byAccount.get(other);
    if (!c) {
      c = { with_user_id: other, with_display_name: null, with_handle: null, last_body: m.body, last_at: m.created_at, unread_count: 0 };
      byAccount.set(other, c);
    }
    if (m.recipient_id === ownId && !m.read_at) c.unread_count += 1;
  }
  return [...byAccount.values()];
}

/** Newest conversation first; the timestamps compare as text. */
export function sortConversations(list: Conversation[]): Conversation[] {
  return [...list].sort((a, b) => (a.last_at < b.last_at ? 1 : a.last_at > b.last_at ? -1 : 0));
}

export async function listConversations(): Promise<Conversation[]> {
  const user = await currentUser();
  const client = await getBackendClient();
  if (!user || !client || !isAccountId(user.id)) return [];
  const { data, error } = await client
    .from("direct_messages")
    .select("*")
    .or(`sender_id.eq.${user.id},recipient_id.eq.${user.id}`)
    .order("created_at", { ascending: false })
    .limit(CONVERSATION_SCAN);
  if (error) return [];
  const list = deriveConversations(user.id, (data ?? []) as DirectMessage[]);
  if (list.length === 0) return [];
  const profiles = await getPublicProfiles(list.map((c) => c.with_user_id));
  for (const c of list) {
    const p = profiles.get(c.with_user_id);
    c.with_display_name = p?.display_name ?? null;
    c.with_handle = p?.handle ?? null;
  }
  return sortConversations(list);
}

/** Every new message the signed-in user sends or receives. */
export function onDirectMessage(cb: (m: DirectMessage) => void): () => void {
  return subscribeFeed(
    (own) => "dms_" + own,
    (own) => [
      { event: "INSERT", table: "direct_messages", filter: `recipient_id=eq.${own}` },
      { event: "INSERT", table: "direct_messages", filter: `sender_id=eq.${own}` },
    ],
    (p) => cb(p.new as unknown as DirectMessage),
  );
}

/** The name a person is shown by: display name, else handle, else the fallback. */
export function shownName(displayName: string | null | undefined, handle: string | null | undefined, fallback: string): string {
  return displayName?.trim() || handle?.trim() || fallback;
}

/** Only entries whose display name or handle contain the search, ignoring case. */
export function filterConversations(list: Conversation[], search: string): Conversation[] {
  const q = search.trim().toLowerCase();
  if (!q) return list;
  return list.filter((c) => (c.with_display_name ?? "").toLowerCase().includes(q) || (c.with_handle ?? "").toLowerCase().includes(q));
}

