// The own team-space profile and everyone's public part, with the rules a saved profile follows.
import { errorText } from "../errors";
import { getBackendClient, currentUser, needUser } from "./client";
import { subscribeFeed } from "./feeds";

export interface Profile {
  id: string;
  email: string | null;
  display_name: string | null;
  full_name: string | null;
  handle: string | null;
  business: string | null;
  dm_enabled: boolean | null;
}

export interface PublicProfile {
  id: string;
  display_name: string | null;
  handle: string | null;
  dm_enabled: boolean | null;
}

export type ProfileChanges = Partial<Pick<Profile, "display_name" | "full_name" | "handle" | "business" | "dm_enabled">>;

export const HANDLE_TAKEN = "That handle is already taken. Choose another.";
export const OPERATOR_HANDLE = "orlek";

/** What a typed handle becomes: lower case a-z, 0-9, "_" and "-" only, at most 30. */
export function normaliseHandle(typed: string): string {
  return typed.trim().toLowerCase().replace(/[^a-z0-9_-]/g, "").slice(0, 30);
}

export function isOperatorHandle(handle: string | null | undefined): boolean {
  return (handle ?? "").toLowerCase() === OPERATOR_HANDLE;
}

// Cut by code points so a name never ends in half a character.
const cut = (v: string | null | undefined, n: number) => (v == null ? null : Array.from(v).slice(0, n).join(""));

/** The columns to send: only the fields present in the changes, each by its rule. */
export function profilePatch(changes: ProfileChanges): Record<string, string | boolean | null> {
  const patch: Record<string, string | boolean | null> = {};
  if ("display_name" in changes) patch.display_name = cut(changes.display_name, 80);
  if ("full_name" in changes) patch.full_name = cut(changes.full_name, 120);
  if ("handle" in changes) patch.handle = normaliseHandle(changes.handle ?? "") || null;
  if ("business" in changes) patch.business = cut(changes.business, 2000);
  if ("dm_enabled" in changes) patch.dm_enabled = changes.dm_enabled ?? true;
  return patch;
}

export async function getMyProfile(): Promise<Profile | null> {
  const c = await getBackendClient();
  const user = c && (await currentUser());
  if (!c || !user) return null;
  const { data, error } = await c.from("profiles").select("*").eq("id", user.id).limit(1).maybeSingle();
  return error ? null : ((data as Profile | null) ?? null);
}

export async function saveMyProfile(changes: ProfileChanges): Promise<void> {
  const { client, user } = await needUser();
  const patch = profilePatch(changes);
  const found = await client.from("profiles").select("id").eq("id", user.id).limit(1).maybeSingle();
  if (found.error) throw found.error;
  if (!found.data) {
    const { error } = await client.from("profiles").insert({ id: user.id, email: user.email, ...patch });
    if (error) throw takenOr(error);
    return;
  }
  const { error } = await client.from("profiles").update(patch).eq("id", user.id);
  if (error) throw takenOr(error);
}

// The backend words a taken handle as a duplicate; the user gets one plain sentence for it.
function takenOr(error: unknown): unknown {
  const text = errorText(error).toLowerCase();
  return text.includes("duplicate") && text.includes("handle") ? { message: HANDLE_TAKEN } : error;
}

export async function getPublicProfile(id: string): Promise<PublicProfile | null> {
  const c = await getBackendClient();
  if (!c || !id) return null;
  const { data, error } = await c.from("profiles_public").select("*").eq("id", id).limit(1).maybeSingle();
  return error ? null : ((data as PublicProfile | null) ?? null);
}

export async function getPublicProfiles(ids: string[]): Promise<Map<string, PublicProfile>> {
  const wanted = [...new Set(ids.filter((id) => id))];
  const out = new Map<string, PublicProfile>();
  if (wanted.length === 0) return out;
  const c = await getBackendClient();
  if (!c) return out;
  const { data, error } = await c.from("profiles_public").select("*").in("id", wanted);
  if (error || !data) return out;
  for (const row of data as PublicProfile[]) out.set(row.id, row);
  return out;
}

export function onPublicProfileUpdate(
  cb: (p: { id: string; display_name: string | null; handle: string | null }) => void,
): () => void {
  return subscribeFeed("profiles_public_updates", [{ event: "UPDATE", table: "profiles_public" }], (payload) => {
    const row = payload.new;
    cb({
      id: String(row.id),
      display_name: typeof row.display_name === "string" ? row.display_name : null,
      handle: typeof row.handle === "string" ? row.handle : null,
    });
  });
}
