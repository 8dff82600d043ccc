// The start-up check: what the window shows after the boot screen, and where the first run begins.
import { getSetting } from "@/lib/settings";
import { applyDataReset } from "./dataReset";
import { backendReachable, currentUser, resolveBackendConfig } from "./teamAccess";

export type FirstRunStep = "welcome" | "auth" | "profile";

export interface GateState {
  needsSignIn: boolean;
  needsProfile: boolean;
  /** Whether any profile value was ever stored (a fresh workspace starts at the welcome). */
  profileStarted: boolean;
}

export const MARKETING_PATH = "/marketing";

/**
 * Sign-in is needed only when a configured project answers and nobody is signed in: a start while
 * the project is unreachable must still open the founder's own workspace.
 */
async function needsSignIn(): Promise<boolean> {
  const config = await resolveBackendConfig();
  if (!config) return false;
  if (await currentUser()) return false;
  return backendReachable(config.url);
}

export async function runStartupCheck(): Promise<GateState> {
  await applyDataReset();
  const [complete, name, signIn] = await Promise.allSettled([
    getSetting("profile_complete"),
    getSetting("profile_name"),
    needsSignIn(),
  ]);
  // Any failure counts the profile as incomplete, so the user lands on the first run.
  const needsProfile = !(complete.status === "fulfilled" && complete.value && signIn.status === "fulfilled");
  return {
    // Signing in belongs to the first run; after it a signed-out founder still gets the workspace,
    // and the team-space pages ask for sign-in themselves.
    needsSignIn: needsProfile && signIn.status === "fulfilled" && signIn.value,
    needsProfile,
    profileStarted: name.status === "fulfilled" && name.value.trim() !== "",
  };
}

export const showsShell = (s: GateState) => !s.needsSignIn && !s.needsProfile;

/** The steps of this run, in order. */
export function stepsInUse(s: GateState): FirstRunStep[] {
  return s.needsSignIn ? ["welcome", "auth", "profile"] : ["welcome", "profile"];
}

/** Sign-in or a fresh workspace starts at the welcome; a profile left unfinished goes straight to it. */
export function firstStep(s: GateState): FirstRunStep {
  return s.needsSignIn || !s.profileStarted ? "welcome" : "profile";
}
