// The ready state's right column: the tab bar of the active team and the open tab's content.
import * as RTabs from "@radix-ui/react-tabs";
import { useState, type ReactNode } from "react";
import { cn } from "@/lib/cn";
import type { Account } from "@/lib/team/client";
import type { Team } from "@/lib/team/teams";
import { acceptedMembers, tabsFor, viewerOf, type TeamTab } from "./access";
import { BriefTab } from "./BriefTab";
import { ChatTab } from "./ChatTab";
import { CodesTab } from "./CodesTab";
import { PeopleTab } from "./PeopleTab";
import { RequestsTab } from "./RequestsTab";
import { SettingsTab } from "./SettingsTab";
import { useMembers } from "./useMembers";
import { WorkspaceTab } from "./WorkspaceTab";

interface Props {
  team: Team;
  version: number;
  user: Account;
  reloadPage: () => Promise<void>;
}

export function TeamView({ team, version, user, reloadPage }: Props) {
  const { members, reload: reloadMembers } = useMembers(team.id, version);
  const viewer = viewerOf(team, members, user.id);
  const tabs = tabsFor(viewer);
  const [chosen, setChosen] = useState<TeamTab>("chat");
  // A tab the new team does not offer falls back to the chat.
  const tab = tabs.includes(chosen) ? chosen : "chat";
  const ctx = { team, user, viewer };

  const label: Record<TeamTab, ReactNode> = {
    chat: "Chat",
    brief: "Brief",
    workspace: "Workspace",
    people: `People (${acceptedMembers(members).length})`,
    codes: "Join codes",
    requests: "Requests",
    settings: "Settings",
  };
  const content: Record<TeamTab, () => ReactNode> = {
    chat: () => <ChatTab {...ctx} />,
    brief: () => <BriefTab {...ctx} />,
    workspace: () => <WorkspaceTab {...ctx} />,
    people: () => <PeopleTab {...ctx} members={members} reloadMembers={reloadMembers} />,
    codes: () => <CodesTab {...ctx} />,
    requests: () => <RequestsTab {...ctx} reloadMembers={reloadMembers} />,
    settings: () => <SettingsTab {...ctx} reloadPage={reloadPage} />,
  };

  return (
    <RTabs.Root value={tab} onValueChange={(v) => setChosen(v as TeamTab)} className="flex min-h-0 min-w-0 flex-1 flex-col">
      <div className="flex items-center gap-3 border-b border-border">
        <RTabs.List aria-label={team.name} className="flex min-w-0 flex-1 gap-0.5 overflow-x-auto">
          {tabs.map((t) => (
            <RTabs.Trigger
              key={t}
              value={t}
              className={cn(
                "-mb-px h-9 shrink-0 border-b-2 border-transparent px-2 text-sm whitespace-nowrap text-muted transition-colors outline-none",
                "rounded-t-md hover:text-foreground focus-visible:ring-2 focus-visible:ring-accent focus-visible:ring-inset data-[state=active]:border-accent data-[state=active]:font-medium data-[state=active]:text-foreground",
              )}
            >
              {label[t]}
            </RTabs.Trigger>
          ))}
        </RTabs.List>
        <span data-testid="own-role" className="shrink-0 text-2xs font-semibold tracking-caps text-muted uppercase">
          {viewer.caption}
        </span>
      </div>
      {/* Keyed by team and load: switching the team or refreshing rebuilds the open tab and ends its feeds. */}
      <RTabs.Content key={`${team.id}:${version}:${tab}`} value={tab} className="flex min-h-0 flex-1 flex-col pt-4 outline-none">
        {content[tab]()}
      </RTabs.Content>
    </RTabs.Root>
  );
}

export interface TabProps {
  team: Team;
  user: Account;
  viewer: ReturnType<typeof viewerOf>;
}
