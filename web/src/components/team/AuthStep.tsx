// The sign-in step of the first run: create a team-space account or sign into one.
import { ArrowRight, KeyRound, ShieldCheck } from "lucide-react";
import { useState, type KeyboardEvent } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Input, Label } from "@/components/ui/Field";
import { cn } from "@/lib/cn";
import { errorText } from "@/lib/errors";
import { signIn, signUp } from "@/lib/team/client";
import { checkAuthInput, passwordStrength, type AuthMode, type StrengthTone } from "./passwordStrength";

const TONE_BAR: Record<StrengthTone, string> = { danger: "bg-danger", okay: "bg-amber", accent: "bg-accent", success: "bg-success" };
const TONE_TEXT: Record<StrengthTone, string> = { danger: "text-danger", okay: "text-amber", accent: "text-accent", success: "text-success" };

export function AuthStep({ onDone }: { onDone: (mode: AuthMode) => void }) {
  const [mode, setMode] = useState<AuthMode>("signup");
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const [confirm, setConfirm] = useState("");
  const [busy, setBusy] = useState(false);
  const signup = mode === "signup";
  const strength = passwordStrength(password);

  const submit = async () => {
    if (busy) return;
    const checked = checkAuthInput({ mode, email, password, confirm });
    if ("error" in checked) {
      toast.error(checked.error);
      return;
    }
    setBusy(true);
    try {
      if (signup) await signUp(checked.email, checked.password, "normal");
      else await signIn(checked.email, checked.password);
    } catch (e) {
      setBusy(false);
      toast.error(errorText(e));
      return;
    }
    setBusy(false);
    toast.success(signup ? "Account created" : "Signed in");
    onDone(mode);
  };

  const enterSubmits = (when: AuthMode) => (e: KeyboardEvent) => {
    if (e.key === "Enter" && mode === when) {
      e.preventDefault();
      void submit();
    }
  };

  return (
    <div className="w-full max-w-sm">
      <div className="mb-6 flex items-center gap-3">
        <span className="flex size-10 items-center justify-center rounded-xl bg-accent-soft text-accent" aria-hidden>
          <KeyRound className="size-5" strokeWidth={1.75} />
        </span>
        <div className="min-w-0">
          <h2 className="text-lg font-semibold text-foreground">{signup ? "Create your account" : "Welcome back"}</h2>
          <p className="text-xs text-muted">Free, private, encrypted at rest. All features included — no tiers.</p>
        </div>
      </div>
      <div className="space-y-4">
        <div>
          <Label htmlFor="auth-email">Email</Label>
          <Input
            id="auth-email"
            type="email"
            autoComplete="email"
            maxLength={254}
            placeholder="you@company.com"
            value={email}
            onChange={(e) => setEmail(e.target.value)}
            autoFocus
          />
        </div>
        <div>
          <Label htmlFor="auth-password">Password</Label>
          <Input
            id="auth-password"
            type="password"
            autoComplete={signup ? "new-password" : "current-password"}
            maxLength={128}
            placeholder={signup ? "at least 8 characters, mix of letters + numbers" : "••••••••"}
            value={password}
            onChange={(e) => setPassword(e.target.value)}
            onKeyDown={enterSubmits("signin")}
          />
          {/* Space for the bar is kept from the start so the form does not move when typing begins. */}
          {signup && (
            <div className={cn("mt-2 h-7", !password && "invisible")} aria-hidden={!password}>
              <div className="h-1 overflow-hidden rounded-full bg-surface-3">
                <div
                  className={cn("h-full rounded-full transition-[width] duration-200", TONE_BAR[strength.tone])}
                  style={{ width: `${strength.percent}%` }}
                />
              </div>
              <p className={cn("mt-1 text-2xs font-semibold tracking-wide uppercase", TONE_TEXT[strength.tone])} aria-live="polite">
                {password ? strength.label : ""}
              </p>
            </div>
          )}
        </div>
        {signup && (
          <div>
            <Label htmlFor="auth-confirm">Confirm password</Label>
            <Input
              id="auth-confirm"
              type="password"
              autoComplete="new-password"
              maxLength={128}
              placeholder="re-type your password"
              value={confirm}
              onChange={(e) => setConfirm(e.target.value)}
              onKeyDown={enterSubmits("signup")}
            />
          </div>
        )}
        <Button variant="accent" size="lg" className="w-full" disabled={busy} aria-busy={busy} onClick={() => void submit()}>
          {busy ? "Working…" : signup ? "Create account" : "Sign in"}
          {!busy && <ArrowRight aria-hidden />}
        </Button>
      </div>
      <div className="mt-6 flex items-center justify-between gap-4 text-xs">
        <button
          type="button"
          className="text-muted outline-none hover:text-foreground focus-visible:text-foreground focus-visible:underline"
          onClick={() => setMode(signup ? "signin" : "signup")}
        >
          {signup ? "Already have an account? Sign in" : "New here? Create account"}
        </button>
        <span className="flex items-center gap-1.5 text-muted">
          <ShieldCheck className="size-3.5" strokeWidth={1.75} aria-hidden />
          Secure by default
        </span>
      </div>
    </div>
  );
}
