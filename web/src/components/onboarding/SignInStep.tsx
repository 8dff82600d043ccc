// The first run's sign-in step: the team space's own AuthStep, loaded when the step is first shown.
import { lazy, Suspense } from "react";

type AuthStepProps = { onDone: (mode: "signup" | "signin") => void };

const AuthStep = lazy(() => import("@/components/team/AuthStep").then((m) => ({ default: m.AuthStep })));

export function SignInStep(props: AuthStepProps) {
  return (
    <Suspense fallback={<div className="h-96" aria-busy="true" />}>
      <AuthStep {...props} />
    </Suspense>
  );
}
