// The first-run screen: progress row, the current step's card and the closing line.
import { ArrowLeft } from "lucide-react";
import { AnimatePresence, useReducedMotion } from "motion/react";
import * as m from "motion/react-m";
import { useState } from "react";
import { Button } from "@/components/ui/Button";
import { cn } from "@/lib/cn";
import { ProfileStep } from "./ProfileStep";
import { SignInStep } from "./SignInStep";
import { WelcomeStep } from "./WelcomeStep";
import { firstStep, stepsInUse, type FirstRunStep, type GateState } from "./startupCheck";
import { setAccountKind } from "./teamAccess";

export function FirstRun({ state, onProfileSaved }: { state: GateState; onProfileSaved: () => Promise<void> }) {
  const steps = stepsInUse(state);
  const [step, setStep] = useState<FirstRunStep>(() => firstStep(state));
  const reduce = useReducedMotion();
  const current = steps.indexOf(step);
  const back: FirstRunStep | null = step === "auth" ? "welcome" : step === "profile" && state.needsSignIn ? "auth" : null;

  const signedIn = () => {
    void setAccountKind("normal").catch(() => {});
    setStep("profile");
  };

  return (
    <div className="h-full overflow-y-auto">
      <div className="mx-auto flex min-h-full w-[540px] max-w-[92%] flex-col py-10">
        <div className="my-auto">
          <div className="relative mb-4 flex h-8 items-center justify-center">
            {back && (
              <Button variant="ghost" size="sm" className="absolute left-0" onClick={() => setStep(back)}>
                <ArrowLeft /> Back
              </Button>
            )}
            <ol aria-label={`Step ${current + 1} of ${steps.length}`} className="flex gap-1.5">
              {steps.map((s, i) => (
                <li
                  key={s}
                  data-filled={i <= current}
                  className={cn("h-1 w-10 rounded-full transition-colors duration-300", i <= current ? "bg-accent" : "bg-border-strong")}
                />
              ))}
            </ol>
          </div>
          <AnimatePresence mode="wait" initial={false}>
            <m.section
              key={step}
              data-step={step}
              className="overflow-hidden rounded-2xl border border-border bg-surface shadow-pop"
              initial={reduce ? { opacity: 0 } : { opacity: 0, y: 8 }}
              animate={{ opacity: 1, y: 0, transition: { duration: 0.22, ease: [0.16, 1, 0.3, 1] } }}
              exit={{ opacity: 0, transition: { duration: 0.12 } }}
            >
              {step === "welcome" && <WelcomeStep onNext={() => setStep(state.needsSignIn ? "auth" : "profile")} />}
              {step === "auth" && <SignInStep onDone={signedIn} />}
              {step === "profile" && <ProfileStep onSaved={onProfileSaved} />}
            </m.section>
          </AnimatePresence>
          <p className="mt-5 text-center text-3xs font-medium tracking-caps text-muted-2 uppercase">Local · Private · Yours</p>
        </div>
      </div>
    </div>
  );
}
