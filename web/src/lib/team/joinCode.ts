// Join codes as text: making one, reading what was typed, and the state a listed code is in.

export const JOIN_CODE_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

/** Twelve symbols in three groups of four; 256 is a multiple of 32, so each symbol is equally likely. */
export function makeJoinCode(random: (bytes: Uint8Array<ArrayBuffer>) => void = (b) => crypto.getRandomValues(b)): string {
  const bytes = new Uint8Array(12);
  random(bytes);
  const symbols = Array.from(bytes, (b) => JOIN_CODE_ALPHABET[b % 32]).join("");
  return `${symbols.slice(0, 4)}-${symbols.slice(4, 8)}-${symbols.slice(8, 12)}`;
}

/** What is sent for a typed code: trimmed and upper-cased, dashes kept as typed. */
export function typedCode(text: string): string {
  return text.trim().toUpperCase();
}

export type JoinStatus = "invalid" | "already_member" | "joined" | "already_requested" | "requested";

export interface JoinResult {
  status: JoinStatus;
  teamId?: string;
  teamName?: string;
}

const STATUSES: readonly JoinStatus[] = ["invalid", "already_member", "joined", "already_requested", "requested"];

/** The redeem function's answer; anything unexpected counts as an invalid code. */
export function readJoinResult(value: unknown): JoinResult {
  const v = (value && typeof value === "object" ? value : {}) as Record<string, unknown>;
  const status = STATUSES.find((s) => s === v.status);
  if (!status || status === "invalid") return { status: "invalid" };
  return {
    status,
    teamId: typeof v.teamId === "string" ? v.teamId : undefined,
    teamName: typeof v.teamName === "string" ? v.teamName : "",
  };
}

export type CodeState = "active" | "revoked" | "expired";

export function codeState(code: { revoked: boolean; expires_at: string | null }, now: number = Date.now()): CodeState {
  if (code.revoked) return "revoked";
  if (code.expires_at && Date.parse(code.expires_at) < now) return "expired";
  return "active";
}

/** The expiry for a code valid this many days, or null (never) for none or zero. */
export function expiryFor(days: number | undefined, now: number = Date.now()): string | null {
  return days ? new Date(now + days * 86_400_000).toISOString() : null;
}
