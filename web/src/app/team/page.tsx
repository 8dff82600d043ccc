// The Organizations page: teams with join codes, members and roles, and each team's chat, brief and workspace.
import { useState } from "react";
import { Dialog } from "@/components/ui/Dialog";
import { Page } from "@/components/ui/Page";
import { TeamLoading, TeamOffline } from "@/components/team/TeamStates";
import { SignInPrompt } from "./SignInPrompt";
import { StartScreen } from "./StartScreen";
import { TeamList } from "./TeamList";
import { TeamView } from "./TeamView";
import { useOrganizations } from "./useOrganizations";

export default function TeamPage() {
  const orgs = useOrganizations();
  const [joining, setJoining] = useState(false);

  return (
    <Page
      title="Organizations"
      subtitle="Create a team, invite via code, manage roles. Private codes gate joiners via approval."
      width="wide"
      className="flex h-full min-h-0 flex-col"
    >
      <div className="flex min-h-0 flex-1 flex-col" data-state={orgs.state}>
        {orgs.state === "loading" && (
          <div role="status" aria-label="Loading…">
            <TeamLoading />
          </div>
        )}
        {orgs.state === "no-backend" && <TeamOffline />}
        {orgs.state === "no-session" && <SignInPrompt />}
        {orgs.state === "no-team" && <StartScreen reload={orgs.reload} />}
        {orgs.state === "ready" && (
          <div className="flex min-h-0 flex-1 gap-6">
            <TeamList
              teams={orgs.teams}
              activeId={orgs.active.id}
              onPick={orgs.setActive}
              onRefresh={() => void orgs.reload()}
              onJoin={() => setJoining(true)}
            />
            <TeamView team={orgs.active} version={orgs.version} user={orgs.user} reloadPage={orgs.reload} />
            <Dialog open={joining} onOpenChange={setJoining} title="Join or create an organization">
              <StartScreen
                reload={async () => {
                  setJoining(false);
                  await orgs.reload();
                }}
              />
            </Dialog>
          </div>
        )}
      </div>
    </Page>
  );
}
