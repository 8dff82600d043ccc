// Turns any thrown or rejected value into one line of text for toasts and empty states.

const TEXT_FIELDS = ["message", "error_description", "error", "details", "hint"] as const;

export function errorText(e: unknown): string {
  if (!e) return "Unknown error";
  if (typeof e === "string") return e;
  if (e instanceof Error) return e.message;
  if (typeof e === "object") {
    const rec = e as Record<string, unknown>;
    for (const field of TEXT_FIELDS) {
      if (typeof rec[field] === "string") return rec[field] as string;
    }
    try {
      const json = JSON.stringify(e);
      if (typeof json === "string") return json;
    } catch {
      // cyclic or otherwise unserialisable: fall through to the default text form
    }
    return String(e);
  }
  return String(e);
}

/** The text a page shows in an error toast: the plain text with a leading "Error:" removed. */
export function failureText(e: unknown): string {
  return errorText(e).replace(/^Error:\s*/, "");
}
