// The one line a failed send shows: the sending limit in the product's words, anything else as the backend said it.
import { failureText } from "@/lib/errors";

export const RATE_LIMIT_TEXT = "Too many messages — at most 30 a minute. Try again in a moment.";

export function sendFailureText(e: unknown): string {
  const rec = (e ?? {}) as { code?: unknown; status?: unknown };
  if (rec.code === "PT429" || rec.status === 429) return RATE_LIMIT_TEXT;
  return failureText(e);
}
