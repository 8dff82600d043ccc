// The Organizations page's own sign-in prompt, shown when nobody is signed in to the team space.
import { LogIn } from "lucide-react";

export const SIGN_IN_TEXT = "Sign in to use Organizations.";

export function SignInPrompt() {
  return (
    <div role="status" className="flex min-h-40 flex-col items-center justify-center gap-2 text-sm text-muted">
      <LogIn className="size-5" strokeWidth={1.75} aria-hidden />
      <p>{SIGN_IN_TEXT}</p>
    </div>
  );
}
