// The People tab: accepted members with their roles; admins remove and message, the owner changes roles.
import { Crown, Eye, MessageCircle, Shield, UserMinus } from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router-dom";
import { PersonBadge } from "@/components/team/PersonBadge";
import { SiteDevBadge } from "@/components/team/SiteDevBadge";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { Select } from "@/components/ui/Select";
import { cn } from "@/lib/cn";
import { saveThen } from "@/lib/hostData";
import { removeMember, setMemberRole, type MemberRole, type TeamMember } from "@/lib/team/teams";
import { acceptedMembers, memberNames, removalName } from "./access";
import { IconAction } from "./IconAction";
import type { TabProps } from "./TeamView";
import { useProfileLabels } from "./useProfileLabels";

const ROLE_CHOICES = ["member", "viewer", "editor", "admin"].map((r) => ({ value: r, label: r }));

export function PeopleTab({ team, user, viewer, members, reloadMembers }: TabProps & { members: TeamMember[]; reloadMembers: () => Promise<void> }) {
  const shown = acceptedMembers(members);
  const labels = useProfileLabels(shown.map((m) => m.user_id ?? ""));
  const [removing, setRemoving] = useState<TeamMember | null>(null);
  const navigate = useNavigate();

  return (
    <ul aria-label="Members" className="flex flex-col gap-1 overflow-y-auto">
      {shown.map((m) => {
        const own = m.user_id === user.id;
        const isOwnerRow = m.user_id === team.owner_id;
        const names = memberNames(m, m.user_id ? labels.get(m.user_id) : undefined, viewer.owner || own);
        const acts = viewer.admin && !isOwnerRow && !own;
        return (
          <li key={m.id} data-testid="member" className="group flex items-center gap-3 rounded-lg px-3 py-2 hover:bg-surface-2">
            <PersonBadge name={names.badge} />
            <div className="min-w-0 flex-1">
              <div className="flex items-center gap-2">
                <span className="truncate text-sm font-medium text-foreground">{names.name}</span>
                <SiteDevBadge handle={names.handle} />
                {own && <span className="text-2xs text-muted">You</span>}
              </div>
              {names.email && <div className="truncate text-xs text-muted">{names.email}</div>}
            </div>
            {acts && (
              <div className="flex items-center gap-1 opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100">
                {viewer.owner && (
                  <Select
                    aria-label={`Role of ${names.name}`}
                    className="h-7 w-28 text-xs"
                    value={m.role}
                    options={ROLE_CHOICES}
                    onValueChange={(role) =>
                      void saveThen(() => setMemberRole(m.id, role as MemberRole), { success: "Role: " + role, reload: reloadMembers })
                    }
                  />
                )}
                {m.user_id && (
                  <IconAction label="Direct message" icon={<MessageCircle />} onClick={() => navigate("/messages?user=" + m.user_id)} />
                )}
                <IconAction label="Remove" icon={<UserMinus />} onClick={() => setRemoving(m)} />
              </div>
            )}
            <RoleBadge role={isOwnerRow ? "owner" : m.role} />
          </li>
        );
      })}
      <ConfirmDialog
        open={removing !== null}
        onOpenChange={(o) => !o && setRemoving(null)}
        title={removing ? `Remove ${removalName(removing, viewer.owner)} from the team?` : ""}
        confirmLabel="Remove"
        onConfirm={() => saveThen(() => removeMember(removing!.id), { success: "Member removed", reload: reloadMembers })}
      />
    </ul>
  );
}

const ROLE_LOOK: Record<MemberRole, { icon: typeof Crown; tone: string }> = {
  owner: { icon: Crown, tone: "bg-accent-soft text-accent" },
  admin: { icon: Shield, tone: "text-foreground" },
  editor: { icon: Shield, tone: "text-muted" },
  viewer: { icon: Eye, tone: "text-muted" },
  member: { icon: Eye, tone: "text-muted" },
};

function RoleBadge({ role }: { role: MemberRole }) {
  const { icon: Icon, tone } = ROLE_LOOK[role] ?? ROLE_LOOK.member;
  return (
    <span className={cn("inline-flex shrink-0 items-center gap-1 rounded-md px-1.5 py-0.5 text-2xs font-semibold tracking-caps uppercase", tone)}>
      <Icon className="size-3" aria-hidden />
      {role}
    </span>
  );
}
