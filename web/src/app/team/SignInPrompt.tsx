// The Organizations page's own sign-in prompt, shown when nobody is signed in to the team space.
import { LogIn } from "lucide-react";
import { AuthStep } from "@/components/team/AuthStep";

export const SIGN_IN_TEXT = "Sign in to use Organizations.";

export function SignInPrompt() {
  return (
    <div className="mx-auto mt-6 flex w-full max-w-dialog flex-col gap-4">
      <p role="status" className="flex items-center justify-center gap-2 text-sm text-muted">
        <LogIn className="size-4" aria-hidden />
        {SIGN_IN_TEXT}
      </p>
      {/* Signing in here moves the page on by itself: the session hook hears the new session. */}
      <div className="rounded-2xl border border-border bg-surface p-6">
        <AuthStep onDone={() => undefined} />
      </div>
    </div>
  );
}
