// The team workspace: published notes, code, research and findings with small inline attachments.
import { getBackendClient, needClient, needUser } from "./client";
import {
  boundedAttachments,
  cutText,
  entryTitle,
  readAttachments,
  refusal,
  storedLanguage,
  WORK_BODY_MAX,
  type Attachment,
  type WorkKind,
} from "./teamInput";

export interface TeamWork {
  id: string;
  team_id: string;
  author_id: string;
  author_name: string | null;
  kind: WorkKind;
  language: string | null;
  title: string;
  body: string;
  attachments: Attachment[];
  created_at: string;
}

export const WORK_LIMIT = 50;

export async function listWorks(teamId: string, limit = WORK_LIMIT): Promise<TeamWork[]> {
  const c = await getBackendClient();
  if (!c) return [];
  const { data, error } = await c
    .from("team_works")
    .select("*")
    .eq("team_id", teamId)
    .order("created_at", { ascending: false })
    .limit(limit);
  if (error) throw error;
  return ((data ?? []) as TeamWork[]).map((w) => ({ ...w, attachments: readAttachments(w.attachments) }));
}

export interface WorkDraft {
  kind: WorkKind;
  title: string;
  body?: string;
  language?: string | null;
  attachments?: Attachment[];
}

export async function createWork(teamId: string, draft: WorkDraft): Promise<TeamWork> {
  const title = entryTitle(draft.title);
  const attachments = boundedAttachments(draft.attachments);
  const { client, user } = await needUser();
  const { data, error } = await client
    .from("team_works")
    .insert({
      team_id: teamId,
      author_id: user.id,
      kind: draft.kind,
      language: storedLanguage(draft.kind, draft.language),
      title,
      body: cutText(draft.body ?? "", WORK_BODY_MAX),
      attachments,
    })
    .select("*")
    .single();
  if (error) throw error;
  const stored = data as TeamWork;
  return { ...stored, attachments: readAttachments(stored.attachments) };
}

export async function deleteWork(workId: string): Promise<void> {
  const c = await needClient();
  const { data, error } = await c.from("team_works").delete().eq("id", workId).select("id");
  if (error) throw error;
  if (!data?.length) throw refusal("Only the author or an admin can delete this entry");
}
