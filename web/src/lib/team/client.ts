// The one team-space client of this window: accounts, the stored session and the guards of every write.
import type { SupabaseClient } from "@supabase/supabase-js";
import { db } from "../db";
import { TEAM_SESSION_KEY } from "../storage";
import { resolveBackendConfig } from "./config";

export type { SupabaseClient };

export interface Account {
  id: string;
  email: string;
  user_metadata: Record<string, unknown>;
}

export const NO_BACKEND = "Backend not configured";
export const NO_USER = "Sign in required";

let client: SupabaseClient | null = null;
let creating: Promise<SupabaseClient | null> | null = null;

async function create(): Promise<SupabaseClient | null> {
  const config = await resolveBackendConfig();
  if (!config) return null;
  try {
    // Loaded only once a project is configured: a window without a team space never parses it.
    const { createClient } = await import("@supabase/supabase-js");
    return createClient(config.url, config.anonKey, {
      auth: { storageKey: TEAM_SESSION_KEY, persistSession: true, autoRefreshToken: true, detectSessionInUrl: false },
      realtime: { params: { eventsPerSecond: 10 } },
    });
  } catch {
    return null; // an unusable URL: no team space, and the next call tries again
  }
}

export function getBackendClient(): Promise<SupabaseClient | null> {
  if (client) return Promise.resolve(client);
  // Concurrent first calls share one creation, so a window never holds two clients.
  creating ??= create().then((made) => {
    creating = null;
    if (made) client = made;
    return made;
  });
  return creating;
}

function toAccount(u: { id: string; email?: string | null; user_metadata?: Record<string, unknown> | null }): Account {
  return { id: u.id, email: u.email ?? "", user_metadata: u.user_metadata ?? {} };
}

export async function currentUser(): Promise<Account | null> {
  try {
    const c = await getBackendClient();
    if (!c) return null;
    // No stored session: no request. An expired one is refreshed by getSession first.
    const { data: stored } = await c.auth.getSession();
    if (!stored.session) return null;
    const { data, error } = await c.auth.getUser();
    return error || !data.user ? null : toAccount(data.user);
  } catch {
    return null;
  }
}

export async function needClient(): Promise<SupabaseClient> {
  const c = await getBackendClient();
  if (!c) throw { message: NO_BACKEND };
  return c;
}

export async function needUser(): Promise<{ client: SupabaseClient; user: Account }> {
  const c = await needClient();
  const user = await currentUser();
  if (!user) throw { message: NO_USER };
  return { client: c, user };
}

export async function signUp(email: string, password: string, kind: string): Promise<unknown> {
  const c = await needClient();
  const made = await c.auth.signUp({ email, password, options: { data: { kind } } });
  if (made.error) throw made.error;
  if (made.data.session) return made.data;
  // The project did not sign the new account in (it may ask to confirm the address first):
  // a sign-in either works or gives the service's own reason.
  return signIn(email, password);
}

export async function signIn(email: string, password: string): Promise<unknown> {
  const c = await needClient();
  const { data, error } = await c.auth.signInWithPassword({ email, password });
  if (error) throw error;
  return data;
}

export async function signOut(): Promise<void> {
  const c = await getBackendClient();
  if (!c) return;
  const { error } = await c.auth.signOut();
  // Unreachable service: still forget the session here, which is what signing out must achieve.
  if (error) await c.auth.signOut({ scope: "local" });
}

export async function setAccountKind(kind: string): Promise<void> {
  await db.settingSet("backend_account_kind", kind);
}

/** Asks the project, which holds the operator's e-mail and handle; any failure counts as no. */
export async function isSiteOperator(): Promise<boolean> {
  try {
    const c = await getBackendClient();
    if (!c || !(await currentUser())) return false;
    const { data, error } = await c.rpc("is_site_operator");
    return !error && data === true;
  } catch {
    return false;
  }
}
