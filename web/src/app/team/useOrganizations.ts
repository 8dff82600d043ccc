// Loads the Organizations page: the session's state, then the teams (every team for the site operator).
import { useCallback, useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { useTeamSession } from "@/components/team/useTeamSession";
import { failureText } from "@/lib/errors";
import type { Account } from "@/lib/team/client";
import { isSiteOperator } from "@/lib/team/client";
import { listAllTeams, listMyTeams, type Team } from "@/lib/team/teams";

export type Organizations =
  | { state: "loading" | "no-backend" | "no-session" }
  | { state: "no-team"; user: Account; reload: () => Promise<void> }
  | {
      state: "ready";
      user: Account;
      operator: boolean;
      teams: Team[];
      active: Team;
      /** Grows with every load, so the open team's members and tab are read again on "Refresh". */
      version: number;
      setActive: (id: string) => void;
      reload: () => Promise<void>;
    };

interface Loaded {
  version: number;
  teams: Team[];
  operator: boolean;
  activeId: string | null;
}

export function useOrganizations(): Organizations {
  const session = useTeamSession();
  const user = session.state === "ready" ? session.user : null;
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [failed, setFailed] = useState(false);
  const generation = useRef(0);

  const load = useCallback(async () => {
    const mine = ++generation.current;
    try {
      const operator = await isSiteOperator().catch(() => false);
      const teams = await (operator ? listAllTeams() : listMyTeams()).catch(() => []);
      // Each load makes the first team active again.
      if (mine === generation.current) setLoaded({ version: mine, teams, operator, activeId: teams[0]?.id ?? null });
    } catch (e) {
      toast.error(failureText(e));
      if (mine === generation.current) setFailed(true);
    }
  }, []);

  useEffect(() => {
    setLoaded(null);
    setFailed(false);
    if (user) void load();
  }, [user?.id, load]);

  const setActive = useCallback((id: string) => setLoaded((cur) => (cur ? { ...cur, activeId: id } : cur)), []);

  if (session.state !== "ready") return { state: session.state };
  if (failed) return { state: "no-session" };
  if (!loaded || !user) return { state: "loading" };
  const active = loaded.teams.find((t) => t.id === loaded.activeId) ?? loaded.teams[0];
  if (!active) return { state: "no-team", user, reload: load };
  return { state: "ready", user, operator: loaded.operator, teams: loaded.teams, active, version: loaded.version, setActive, reload: load };
}
