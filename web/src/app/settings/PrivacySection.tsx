// Privacy & handle: the team-space public profile; signed out until the team space is built.
import { UserRound } from "lucide-react";
import { Panel } from "./Section";

export function PrivacySection() {
  return (
    <Panel title="Privacy & handle" description="Sign in to manage your public handle and DM privacy.">
      <div className="flex items-center gap-3 text-sm text-muted">
        <UserRound className="size-4 shrink-0" strokeWidth={1.75} />
        <p>Sign in from the welcome screen to edit your public profile.</p>
      </div>
    </Panel>
  );
}
