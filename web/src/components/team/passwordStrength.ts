// How strong a new password looks, and the checks a sign-in or sign-up form makes before asking the service.

export type StrengthTone = "danger" | "okay" | "accent" | "success";

export interface Strength {
  points: number;
  percent: number;
  label: "Weak" | "Okay" | "Good" | "Strong";
  tone: StrengthTone;
}

export function passwordStrength(password: string): Strength {
  const points =
    Number(password.length >= 8) +
    Number(password.length >= 12) +
    Number(/[A-Z]/.test(password) && /[a-z]/.test(password)) +
    Number(/[0-9]/.test(password)) +
    Number(/[^A-Za-z0-9]/.test(password));
  const percent = Math.min(100, points * 20);
  if (points <= 1) return { points, percent, label: "Weak", tone: "danger" };
  if (points === 2) return { points, percent, label: "Okay", tone: "okay" };
  if (points === 3) return { points, percent, label: "Good", tone: "accent" };
  return { points, percent, label: "Strong", tone: "success" };
}

export type AuthMode = "signup" | "signin";

export interface AuthInput {
  mode: AuthMode;
  email: string;
  password: string;
  confirm: string;
}

const EMAIL = /^[^@\s]+@[^@\s]+\.[^@\s]+$/;

/** The first failing check's message, or the cleaned e-mail and the password as typed. */
export function checkAuthInput(input: AuthInput): { error: string } | { email: string; password: string } {
  const email = input.email.trim().toLowerCase();
  const { password } = input;
  if (!email || !password) return { error: "Email and password required" };
  if (!EMAIL.test(email)) return { error: "Enter a valid email" };
  if (password.length < 8) return { error: "Password must be at least 8 characters" };
  if (input.mode === "signup") {
    if (password !== input.confirm) return { error: "Passwords do not match" };
    if (passwordStrength(password).percent < 40) return { error: "Choose a stronger password" };
  }
  return { email, password };
}
