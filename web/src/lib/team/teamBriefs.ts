// Team briefs: short focus notes for an hour, day, week or sprint, posted and pinned by admins.
import { getBackendClient, needClient, needUser } from "./client";
import { BRIEF_BODY_MAX, cutText, entryTitle, refusal, type BriefScope } from "./teamInput";

export interface TeamBrief {
  id: string;
  team_id: string;
  author_id: string;
  author_name: string | null;
  scope: BriefScope;
  title: string;
  body: string;
  pinned: boolean;
  created_at: string;
}

export const BRIEF_LIMIT = 30;
const ADMINS_ONLY = "Only owners and admins can change briefs";

export async function listBriefs(teamId: string, limit = BRIEF_LIMIT): Promise<TeamBrief[]> {
  const c = await getBackendClient();
  if (!c) return [];
  const { data, error } = await c
    .from("team_briefs")
    .select("*")
    .eq("team_id", teamId)
    .order("pinned", { ascending: false })
    .order("created_at", { ascending: false })
    .limit(limit);
  if (error) throw error;
  return (data ?? []) as TeamBrief[];
}

export interface BriefDraft {
  scope: BriefScope;
  title: string;
  body?: string;
  pinned?: boolean;
}

export async function createBrief(teamId: string, draft: BriefDraft): Promise<TeamBrief> {
  const title = entryTitle(draft.title);
  const { client, user } = await needUser();
  const { data, error } = await client
    .from("team_briefs")
    .insert({
      team_id: teamId,
      author_id: user.id,
      scope: draft.scope,
      title,
      body: cutText(draft.body ?? "", BRIEF_BODY_MAX),
      pinned: Boolean(draft.pinned),
    })
    .select("*")
    .single();
  if (error) throw error;
  return data as TeamBrief;
}

export async function updateBrief(briefId: string, changes: Partial<BriefDraft>): Promise<void> {
  const patch: Partial<Pick<TeamBrief, "scope" | "title" | "body" | "pinned">> = {};
  if (changes.scope !== undefined) patch.scope = changes.scope;
  if (changes.title !== undefined) patch.title = entryTitle(changes.title);
  if (changes.body !== undefined) patch.body = cutText(changes.body, BRIEF_BODY_MAX);
  if (changes.pinned !== undefined) patch.pinned = Boolean(changes.pinned);
  const c = await needClient();
  const { data, error } = await c.from("team_briefs").update(patch).eq("id", briefId).select("id");
  if (error) throw error;
  if (!data?.length) throw refusal(ADMINS_ONLY);
}

export async function deleteBrief(briefId: string): Promise<void> {
  const c = await needClient();
  const { data, error } = await c.from("team_briefs").delete().eq("id", briefId).select("id");
  if (error) throw error;
  if (!data?.length) throw refusal(ADMINS_ONLY);
}
