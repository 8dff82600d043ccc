// Join codes and join requests: made, listed, revoked and redeemed; requests approved or declined.
import { getBackendClient, needClient, needUser } from "./client";
import { expiryFor, makeJoinCode, readJoinResult, typedCode, type JoinResult } from "./joinCode";
import { refusal, type Visibility } from "./teamInput";

export interface JoinCode {
  id: string;
  team_id: string;
  code: string;
  visibility: Visibility;
  created_by: string | null;
  expires_at: string | null;
  revoked: boolean;
  created_at: string;
}

export interface JoinRequest {
  id: string;
  team_id: string;
  user_id: string;
  email: string;
  display_name: string | null;
  handle: string | null;
  status: "pending" | "approved" | "declined";
  created_at: string;
}

export const REQUEST_NOT_FOUND = "Request not found";
const ADMINS_ONLY = "Only owners and admins can manage join codes";

export async function createJoinCode(teamId: string, visibility: Visibility, days?: number): Promise<JoinCode> {
  const { client, user } = await needUser();
  const { data, error } = await client
    .from("team_join_codes")
    .insert({ team_id: teamId, code: makeJoinCode(), visibility, created_by: user.id, expires_at: expiryFor(days) })
    .select("*")
    .single();
  if (error) throw error;
  return data as JoinCode;
}

export async function listJoinCodes(teamId: string): Promise<JoinCode[]> {
  const c = await getBackendClient();
  if (!c) return [];
  const { data, error } = await c.from("team_join_codes").select("*").eq("team_id", teamId).order("created_at", { ascending: false });
  if (error) throw error;
  return (data ?? []) as JoinCode[];
}

async function updateCode(codeId: string, patch: Partial<Pick<JoinCode, "revoked" | "visibility">>): Promise<void> {
  const c = await needClient();
  const { data, error } = await c.from("team_join_codes").update(patch).eq("id", codeId).select("id");
  if (error) throw error;
  // The rules hide other teams' codes, so an update that touched nothing was not allowed.
  if (!data?.length) throw refusal(ADMINS_ONLY);
}

export function revokeJoinCode(codeId: string): Promise<void> {
  return updateCode(codeId, { revoked: true });
}

export function setJoinCodeVisibility(codeId: string, visibility: Visibility): Promise<void> {
  return updateCode(codeId, { visibility });
}

/** Redeems a typed code through the backend's one function, which checks it and adds the member or request. */
export async function redeemJoinCode(text: string): Promise<JoinResult> {
  const code = typedCode(text);
  if (!code) return { status: "invalid" };
  const { client } = await needUser();
  const { data, error } = await client.rpc("redeem_join_code", { code });
  if (error) throw error;
  return readJoinResult(data);
}

export async function listJoinRequests(teamId: string): Promise<JoinRequest[]> {
  const c = await getBackendClient();
  if (!c) return [];
  const { data, error } = await c
    .from("team_join_requests")
    .select("*")
    .eq("team_id", teamId)
    .eq("status", "pending")
    .order("created_at", { ascending: true });
  if (error) throw error;
  return (data ?? []) as JoinRequest[];
}

export async function decideJoinRequest(requestId: string, approve: boolean): Promise<void> {
  const c = await needClient();
  const found = await c.from("team_join_requests").select("*").eq("id", requestId).maybeSingle();
  if (found.error || !found.data) throw refusal(REQUEST_NOT_FOUND);
  const request = found.data as JoinRequest;
  const decided = await c
    .from("team_join_requests")
    .update({ status: approve ? "approved" : "declined" })
    .eq("id", requestId)
    .select("id");
  if (decided.error) throw decided.error;
  if (!decided.data?.length) throw refusal("Only owners and admins can decide requests");
  if (!approve) return;
  const added = await c.from("team_members").insert({
    team_id: request.team_id,
    user_id: request.user_id,
    email: request.email,
    display_name: request.display_name,
    role: "member",
    status: "accepted",
  });
  if (added.error) throw added.error;
}
