// The Requests tab: pending join requests, oldest first, approved or declined by admins.
import { UserRound } from "lucide-react";
import { Button } from "@/components/ui/Button";
import { saveThen } from "@/lib/hostData";
import { decideJoinRequest, listJoinRequests } from "@/lib/team/joinCodes";
import type { TabProps } from "./TeamView";
import { useTabList } from "./useTabList";
import { localeDate } from "@/lib/intl";

export function RequestsTab({ team, reloadMembers }: TabProps & { reloadMembers: () => Promise<void> }) {
  const requests = useTabList(() => listJoinRequests(team.id), [team.id]);
  const decide = (id: string, approve: boolean) =>
    saveThen(() => decideJoinRequest(id, approve), {
      success: approve ? "Approved" : "Declined",
      reload: async () => {
        await requests.reload();
        if (approve) await reloadMembers();
      },
    });

  if (requests.loaded && requests.items.length === 0) return <p className="px-1 text-sm text-muted">No pending requests.</p>;
  return (
    <ul aria-label="Requests" className="flex flex-col gap-1.5 overflow-y-auto">
      {requests.items.map((r) => (
        <li key={r.id} data-testid="join-request" className="flex items-center gap-3 rounded-lg border border-border bg-surface px-3 py-2">
          <UserRound className="size-4 shrink-0 text-muted" aria-hidden />
          <div className="min-w-0 flex-1">
            <div className="truncate text-sm font-medium">{r.display_name || "Unknown"}</div>
            <div className="text-2xs text-muted">
              {r.handle ? "@" + r.handle : "no handle"} · requested {localeDate(new Date(r.created_at))}
            </div>
          </div>
          <Button variant="ghost" size="sm" onClick={() => void decide(r.id, false)}>
            Decline
          </Button>
          <Button variant="accent" size="sm" onClick={() => void decide(r.id, true)}>
            Approve
          </Button>
        </li>
      ))}
    </ul>
  );
}
