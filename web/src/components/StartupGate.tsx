// The start-up gate: the boot screen while it checks, then the first-run steps or the shell.
import { lazy, Suspense, useEffect, useState, type ReactNode } from "react";
import { useLocation } from "react-router-dom";
import { BootScreen } from "./onboarding/BootScreen";
import { MARKETING_PATH, runStartupCheck, showsShell, type GateState } from "./onboarding/startupCheck";
import { makeTourDue } from "./onboarding/tourState";

// Only a new workspace needs the first-run steps: they stay out of the first script.
const FirstRun = lazy(() => import("./onboarding/FirstRun").then((m) => ({ default: m.FirstRun })));

type Phase = { kind: "checking" } | { kind: "first-run"; state: GateState; run: number } | { kind: "shell" };

const phaseFor = (state: GateState, run: number): Phase =>
  showsShell(state) ? { kind: "shell" } : { kind: "first-run", state, run };

export function StartupGate({ children }: { children: ReactNode }) {
  const { pathname } = useLocation();
  const [phase, setPhase] = useState<Phase>(() =>
    pathname === MARKETING_PATH ? { kind: "shell" } : { kind: "checking" },
  );

  useEffect(() => {
    if (phase.kind !== "checking") return;
    let alive = true;
    void runStartupCheck().then((state) => alive && setPhase(phaseFor(state, 0)));
    return () => {
      alive = false;
    };
    // Runs once at start; later checks come from the profile step.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const profileSaved = async () => {
    // The shell that follows opens the due tour by itself; a second opener on a timer could bring
    // back a tour the user had already skipped in the meantime.
    await makeTourDue().catch(() => {});
    const state = await runStartupCheck();
    setPhase((p) => phaseFor(state, p.kind === "first-run" ? p.run + 1 : 0));
  };

  if (phase.kind === "shell") return <>{children}</>;
  return (
    <main className="h-full">
      {phase.kind === "checking" ? (
        <BootScreen />
      ) : (
        <Suspense fallback={<BootScreen />}>
          <FirstRun key={phase.run} state={phase.state} onProfileSaved={profileSaved} />
        </Suspense>
      )}
    </main>
  );
}
