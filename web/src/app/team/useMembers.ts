// The members of the active team, read when it becomes active and again after role changes.
import { useCallback, useEffect, useRef, useState } from "react";
import { listTeamMembers, type TeamMember } from "@/lib/team/teams";

export function useMembers(teamId: string, version: number) {
  const [members, setMembers] = useState<TeamMember[]>([]);
  const shownFor = useRef<string | null>(null);

  const reload = useCallback(async () => {
    try {
      const rows = await listTeamMembers(teamId);
      shownFor.current = teamId;
      setMembers(rows);
    } catch {
      // A failed read keeps the list on screen.
    }
  }, [teamId]);

  useEffect(() => {
    void reload();
  }, [reload, version]);

  // Until the new team's rows arrive, another team's members would grant the wrong tabs.
  return { members: shownFor.current === teamId ? members : [], reload };
}
