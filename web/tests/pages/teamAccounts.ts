// Page-test support for the team space: accounts made over plain HTTP and sessions put into a page.
import type { Page } from "playwright-core";
import type { Backend } from "./backend";

export const PASSWORD = "abcdefg1";

export interface Grant {
  access_token: string;
  refresh_token: string;
  expires_in: number;
  expires_at: number;
  token_type: string;
  user: { id: string; email: string };
}

async function auth(backend: Backend, path: string, body: unknown): Promise<Grant> {
  const res = await fetch(backend.url + path, {
    method: "POST",
    headers: { apikey: backend.anonKey, "content-type": "application/json" },
    body: JSON.stringify(body),
  });
  const json = await res.json();
  if (!res.ok) throw new Error(`${path} failed: ${res.status} ${JSON.stringify(json)}`);
  return json as Grant;
}

/** A new account (no e-mail confirmation asked) and its first session. */
export async function createAccount(backend: Backend, email: string, password = PASSWORD): Promise<Grant> {
  await auth(backend, "/auth/v1/signup", { email, password, data: { kind: "normal" } });
  return auth(backend, "/auth/v1/token?grant_type=password", { email, password });
}

/** Signs the page's window in as that account: the session goes where the team-space client keeps it.
 *  The page must already show the harness's origin; reload or navigate afterwards. */
export async function putSession(page: Page, grant: Grant): Promise<void> {
  await page.evaluate((g) => localStorage.setItem("vantoro-auth", JSON.stringify(g)), grant);
}

/** Reads rows as that account, under the backend's access rules. */
export async function readRows<T = Record<string, unknown>>(backend: Backend, grant: Grant, query: string): Promise<T[]> {
  const res = await fetch(`${backend.url}/rest/v1/${query}`, {
    headers: { apikey: backend.anonKey, authorization: `Bearer ${grant.access_token}` },
  });
  if (!res.ok) throw new Error(`read ${query} failed: ${res.status} ${await res.text()}`);
  return (await res.json()) as T[];
}

/** Writes the own profile as that account: an update, or an insert when there is no row yet. */
export async function writeProfile(backend: Backend, grant: Grant, fields: Record<string, unknown>): Promise<void> {
  const headers = {
    apikey: backend.anonKey,
    authorization: `Bearer ${grant.access_token}`,
    "content-type": "application/json",
    prefer: "return=representation",
  };
  const patched = await fetch(`${backend.url}/rest/v1/profiles?id=eq.${grant.user.id}`, {
    method: "PATCH",
    headers,
    body: JSON.stringify(fields),
  });
  if (!patched.ok) throw new Error(`profile update failed: ${patched.status} ${await patched.text()}`);
  if (((await patched.json()) as unknown[]).length > 0) return;
  const made = await fetch(`${backend.url}/rest/v1/profiles`, {
    method: "POST",
    headers,
    body: JSON.stringify({ id: grant.user.id, ...fields }),
  });
  if (!made.ok) throw new Error(`profile insert failed: ${made.status} ${await made.text()}`);
}
