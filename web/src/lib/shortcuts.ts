// Decides what a key press means to the shell; kept pure so the rules can be tested directly.

export type ShortcutAction =
  | { kind: "palette" }
  | { kind: "assistant" }
  | { kind: "escape" }
  | { kind: "navigate"; digit: string }
  | { kind: "new" }
  | null;

export interface KeyLike {
  key: string;
  code?: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

const NON_TEXT_INPUTS = new Set(["button", "checkbox", "radio", "range", "color", "file", "submit", "reset", "image"]);

/** True when focus is somewhere the user types or picks: text inputs, text areas, drop-downs, editables. */
export function isEditableTarget(el: Element | null): boolean {
  if (!el) return false;
  const tag = el.tagName;
  if (tag === "TEXTAREA" || tag === "SELECT") return true;
  if (tag === "INPUT") return !NON_TEXT_INPUTS.has(((el as HTMLInputElement).type || "text").toLowerCase());
  if ((el as HTMLElement).isContentEditable) return true;
  const role = el.getAttribute("role");
  return role === "combobox" || role === "listbox" || role === "textbox";
}

function digitOf(e: KeyLike): string | null {
  if (/^[0-9]$/.test(e.key)) return e.key;
  const m = /^(?:Digit|Numpad)([0-9])$/.exec(e.code ?? "");
  return m ? m[1] : null;
}

export function shortcutFor(e: KeyLike, inEditable: boolean): ShortcutAction {
  const mod = e.ctrlKey || e.metaKey;
  if (e.key === "Escape") return { kind: "escape" };
  if (!mod) return null;
  const key = e.key.toLowerCase();
  if (key === "k" && !e.altKey) return { kind: "palette" };
  if (key === ";" || e.code === "Semicolon") return { kind: "assistant" };
  if (inEditable) return null;
  if (!e.altKey && !e.shiftKey) {
    const digit = digitOf(e);
    if (digit !== null) return { kind: "navigate", digit };
  }
  if (key === "n" && !e.altKey) return { kind: "new" };
  return null;
}
