// The four states every team-space page is in: loading, no backend, signed out, ready.
import { useEffect, useState } from "react";
import { currentUser, getBackendClient, type Account, type SupabaseClient } from "@/lib/team/client";

export type TeamSession =
  | { state: "loading" }
  | { state: "no-backend" }
  | { state: "no-session" }
  | { state: "ready"; user: Account; client: SupabaseClient };

export function useTeamSession(): TeamSession {
  const [session, setSession] = useState<TeamSession>({ state: "loading" });

  useEffect(() => {
    let live = true;
    let unlisten: (() => void) | null = null;
    const settle = async (client: SupabaseClient) => {
      const user = await currentUser();
      if (live) setSession(user ? { state: "ready", user, client } : { state: "no-session" });
    };
    void (async () => {
      const client = await getBackendClient();
      if (!live) return;
      if (!client) return setSession({ state: "no-backend" });
      await settle(client);
      if (!live) return;
      // Signing in or out elsewhere in the window moves the page along; token refreshes do not.
      const { data } = client.auth.onAuthStateChange((event) => {
        if (event === "SIGNED_IN" || event === "SIGNED_OUT" || event === "USER_UPDATED") setTimeout(() => void settle(client), 0);
      });
      unlisten = () => data.subscription.unsubscribe();
    })();
    return () => {
      live = false;
      unlisten?.();
    };
  }, []);

  return session;
}
