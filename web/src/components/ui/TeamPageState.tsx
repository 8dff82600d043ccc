// What a team-space page shows before it is ready: loading, offline, or its own sign-in prompt.
import { LogIn } from "lucide-react";
import { TeamLoading, TeamOffline } from "@/components/team/TeamStates";
import { EmptyState } from "./EmptyState";

export interface TeamPageStateProps {
  state: "loading" | "no-backend" | "no-session";
  /** The page's own sign-in prompt ("Sign in to use messages."). */
  signIn: string;
  /** The page's own loading text; the shared one otherwise. */
  loading?: string;
}

export function TeamPageState({ state, signIn, loading }: TeamPageStateProps) {
  if (state === "no-backend") return <TeamOffline />;
  if (state === "no-session") return <EmptyState icon={LogIn} title={signIn} />;
  return loading ? (
    <p role="status" className="py-12 text-center text-sm text-muted">
      {loading}
    </p>
  ) : (
    <TeamLoading />
  );
}
