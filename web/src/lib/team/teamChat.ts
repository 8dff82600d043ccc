// The team chat: messages read a page at a time, sent, and delivered live as they are written.
import { getBackendClient, needUser } from "./client";
import { subscribeFeed } from "./feeds";
import { messageBody } from "./teamInput";

export interface TeamMessage {
  id: string;
  team_id: string;
  author_id: string;
  author_name: string | null;
  body: string;
  created_at: string;
}

export const MESSAGE_PAGE = 200;

/** Where an older page starts: the earliest message shown. */
export interface MessageCursor {
  created_at: string;
  id: string;
}

/**
 * The latest `limit` messages, or those just before `before`, in ascending time. Ordered by time
 * then id, so messages written in the same instant are neither skipped nor repeated across pages.
 */
export async function listTeamMessages(teamId: string, limit = MESSAGE_PAGE, before?: MessageCursor): Promise<TeamMessage[]> {
  const c = await getBackendClient();
  if (!c) return [];
  let query = c.from("team_messages").select("*").eq("team_id", teamId);
  if (before) {
    query = query.or(`created_at.lt.${before.created_at},and(created_at.eq.${before.created_at},id.lt.${before.id})`);
  }
  const { data, error } = await query
    .order("created_at", { ascending: false })
    .order("id", { ascending: false })
    .limit(limit);
  if (error) throw error;
  return ((data ?? []) as TeamMessage[]).reverse();
}

export async function sendTeamMessage(teamId: string, text: string): Promise<TeamMessage> {
  const body = messageBody(text);
  const { client, user } = await needUser();
  const { data, error } = await client
    .from("team_messages")
    .insert({ team_id: teamId, author_id: user.id, body })
    .select("*")
    .single();
  if (error) throw error;
  return data as TeamMessage;
}

export function onTeamMessage(teamId: string, cb: (message: TeamMessage) => void): () => void {
  return subscribeFeed(
    `team_messages_${teamId}`,
    [{ event: "INSERT", table: "team_messages", filter: `team_id=eq.${teamId}` }],
    (payload) => cb(payload.new as unknown as TeamMessage),
  );
}

/** Appends what is new, by id, keeping ascending time: a message already shown is not shown twice. */
export function mergeMessages(shown: readonly TeamMessage[], incoming: readonly TeamMessage[]): TeamMessage[] {
  const ids = new Set(shown.map((m) => m.id));
  const fresh = incoming.filter((m) => !ids.has(m.id) && (ids.add(m.id), true));
  if (fresh.length === 0) return shown as TeamMessage[];
  const all = [...shown, ...fresh];
  // Feed deliveries may overtake one another; keep the list in time order.
  const ordered = all.every((m, i) => i === 0 || !before(m, all[i - 1]));
  return ordered ? all : all.sort((a, b) => (before(a, b) ? -1 : before(b, a) ? 1 : 0));
}

function before(a: TeamMessage, b: TeamMessage): boolean {
  const ta = Date.parse(a.created_at);
  const tb = Date.parse(b.created_at);
  return ta < tb || (ta === tb && a.id < b.id);
}
