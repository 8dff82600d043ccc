// Organizations and their memberships in the team space: listing, creating, renaming, deleting, roles.
import { currentUser, getBackendClient, isSiteOperator, needClient, needUser } from "./client";
import { cutText, refusal, teamName, TEAM_NAME_MAX, type Visibility } from "./teamInput";

export interface Team {
  id: string;
  name: string;
  owner_id: string;
  visibility: Visibility;
  created_at: string;
}

export type MemberRole = "owner" | "admin" | "editor" | "viewer" | "member";

export interface TeamMember {
  id: string;
  team_id: string;
  user_id: string | null;
  email: string;
  display_name: string | null;
  role: MemberRole;
  status: "accepted" | "removed";
  created_at: string;
}

export const PASSWORD_INCORRECT = "Password incorrect";

/** Owned teams first, then the teams of accepted memberships, each team once. */
export function mergeMyTeams(owned: readonly Team[], joined: readonly (Team | null | undefined)[]): Team[] {
  const seen = new Set<string>();
  const out: Team[] = [];
  for (const t of [...owned, ...joined]) {
    if (!t || seen.has(t.id)) continue;
    seen.add(t.id);
    out.push(t);
  }
  return out;
}

/** Every team, newest first: only the site operator gets any. */
export async function listAllTeams(): Promise<Team[]> {
  const c = await getBackendClient();
  if (!c || !(await isSiteOperator())) return [];
  const { data, error } = await c.from("teams").select("*").order("created_at", { ascending: false });
  return error || !data ? [] : (data as Team[]);
}

export async function listMyTeams(): Promise<Team[]> {
  const c = await getBackendClient();
  const user = c && (await currentUser());
  if (!c || !user) return [];
  const owned = await c.from("teams").select("*").eq("owner_id", user.id);
  const joined = await c
    .from("team_members")
    .select("team_id, teams:team_id(*)")
    .eq("user_id", user.id)
    .eq("status", "accepted");
  const embedded = ((joined.error ? null : joined.data) ?? []) as unknown as { teams: Team | null }[];
  return mergeMyTeams(owned.error ? [] : ((owned.data ?? []) as Team[]), embedded.map((m) => m.teams));
}

export async function createTeam(name: string, visibility: Visibility = "private"): Promise<string> {
  const cleanName = teamName(name);
  const { client, user } = await needUser();
  const made = await client.from("teams").insert({ name: cleanName, owner_id: user.id, visibility }).select("id").single();
  if (made.error) throw made.error;
  const id = (made.data as { id: string }).id;
  const metaName = typeof user.user_metadata.display_name === "string" ? user.user_metadata.display_name : "";
  const owner = await client.from("team_members").insert({
    team_id: id,
    user_id: user.id,
    email: user.email ?? "",
    display_name: metaName || user.email,
    role: "owner",
    status: "accepted",
  });
  if (owner.error) {
    // No team without its owner's row.
    await client.from("teams").delete().eq("id", id);
    throw owner.error;
  }
  return id;
}

export async function updateTeam(teamId: string, changes: { name?: string; visibility?: Visibility }): Promise<void> {
  const patch: Partial<Pick<Team, "name" | "visibility">> = {};
  if (changes.name !== undefined) patch.name = cutText(changes.name.trim(), TEAM_NAME_MAX);
  if (changes.visibility !== undefined) patch.visibility = changes.visibility;
  const c = await needClient();
  // An update the access rules filter out touches no row: ask for the rows back to tell.
  const { data, error } = await c.from("teams").update(patch).eq("id", teamId).select("id");
  if (error) throw error;
  if (!data?.length) throw refusal("Only the owner can change this organization");
}

/** Deletes a team after the owner's password is confirmed; the backend removes everything of it. */
export async function deleteTeam(teamId: string, password: string): Promise<void> {
  const { client, user } = await needUser();
  if (!user.email) throw refusal("Sign in required");
  const check = await client.auth.signInWithPassword({ email: user.email, password });
  if (check.error) throw refusal(PASSWORD_INCORRECT);
  const { data, error } = await client.from("teams").delete().eq("id", teamId).select("id");
  if (error) throw error;
  if (!data?.length) throw refusal("Only the owner can delete this organization");
}

export async function listTeamMembers(teamId: string): Promise<TeamMember[]> {
  const c = await getBackendClient();
  if (!c) return [];
  const { data, error } = await c.from("team_members").select("*").eq("team_id", teamId).order("created_at", { ascending: true });
  if (error) throw error;
  return (data ?? []) as TeamMember[];
}

async function updateMember(memberId: string, patch: Partial<TeamMember>, refused: string): Promise<void> {
  const c = await needClient();
  const { data, error } = await c.from("team_members").update(patch).eq("id", memberId).select("id");
  if (error) throw error;
  if (!data?.length) throw refusal(refused);
}

export function setMemberRole(memberId: string, role: MemberRole): Promise<void> {
  return updateMember(memberId, { role }, "Only the team owner can change roles");
}

export function removeMember(memberId: string): Promise<void> {
  return updateMember(memberId, { status: "removed", user_id: null }, "Only owners and admins can remove members");
}
