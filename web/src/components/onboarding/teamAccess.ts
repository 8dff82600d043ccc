// The team-space operations the start-up gate uses, plus a reachability probe of the configured project.
export { resolveBackendConfig, type BackendConfig } from "@/lib/team/config";
export { currentUser, setAccountKind, signOut } from "@/lib/team/client";

/** How long the probe waits before counting the project as unreachable. */
const PROBE_MS = 3000;

/**
 * Whether the project answers at all. Any HTTP answer counts; only a network failure, a refusal by
 * the page's security policy or the time limit count as unreachable. No-cors keeps the request
 * simple, so no preflight (which the service may not answer on this path) can fail it.
 */
export async function backendReachable(url: string): Promise<boolean> {
  try {
    await fetch(new URL("/auth/v1/health", url).toString(), {
      mode: "no-cors",
      cache: "no-store",
      credentials: "omit",
      signal: AbortSignal.timeout(PROBE_MS),
    });
    return true;
  } catch {
    return false;
  }
}
