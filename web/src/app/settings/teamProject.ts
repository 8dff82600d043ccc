// Checking a team-space project before it is saved: the address's form, the page's security policy, the key.
import { errorText } from "@/lib/errors";

export const ADDRESS_HINT = "Enter the project URL, like https://your-project.supabase.co";
export const OUTSIDE_POLICY = "Vantoro only connects to Supabase projects: https://<project>.supabase.co";
export const KEY_REQUIRED = "Enter the project's publishable key";

/** The project's origin from what was typed, or why it cannot be one. */
export function projectAddress(typed: string): { url: string } | { error: string } {
  let u: URL;
  try {
    u = new URL(typed.trim());
  } catch {
    return { error: ADDRESS_HINT };
  }
  const bare = (u.pathname === "/" || u.pathname === "") && !u.search && !u.hash && !u.username && !u.password;
  if ((u.protocol !== "https:" && u.protocol !== "http:") || !bare) return { error: ADDRESS_HINT };
  return { url: u.origin };
}

/** A hosted project's address, which the security policy of the pages always admits. */
export function isHostedProject(url: string): boolean {
  try {
    const u = new URL(url);
    return u.protocol === "https:" && u.hostname.endsWith(".supabase.co") && u.port === "";
  } catch {
    return false;
  }
}

export type ProjectCheck = { ok: true } | { ok: false; error: string };

/** Reaches the project's auth settings with the key. A request the page's policy blocks never leaves the
 *  machine; the browser reports it as a policy violation, which is told apart from an unreachable host. */
export async function checkProject(url: string, anonKey: string): Promise<ProjectCheck> {
  const key = anonKey.trim();
  if (!key) return { ok: false, error: KEY_REQUIRED };
  let blocked = false;
  const onViolation = (e: SecurityPolicyViolationEvent) => {
    if (e.blockedURI.startsWith(url)) blocked = true;
  };
  document.addEventListener("securitypolicyviolation", onViolation);
  try {
    const res = await fetch(`${url}/auth/v1/settings`, {
      headers: { apikey: key, authorization: `Bearer ${key}` },
      cache: "no-store",
    });
    if (res.ok) return { ok: true };
    const body: unknown = await res.json().catch(() => null);
    const said = body ? errorText(body) : `HTTP ${res.status}`;
    if (res.status === 401 || res.status === 403) return { ok: false, error: `The project refused this key: ${said}` };
    return { ok: false, error: `The project answered ${res.status}: ${said}` };
  } catch (e) {
    if (!isHostedProject(url) && (await violationSeen(() => blocked))) return { ok: false, error: OUTSIDE_POLICY };
    return { ok: false, error: `Could not reach the project: ${errorText(e)}` };
  } finally {
    document.removeEventListener("securitypolicyviolation", onViolation);
  }
}

// The violation report may trail the failed request by a moment.
async function violationSeen(seen: () => boolean): Promise<boolean> {
  for (let i = 0; i < 5 && !seen(); i++) await new Promise((r) => setTimeout(r, 40));
  return seen();
}
