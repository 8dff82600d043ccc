// The shell's key rules: which presses act, and where they are ignored.
import { describe, expect, it } from "vitest";
import { shortcutFor, type KeyLike } from "./shortcuts";

function key(k: string, mods: Partial<KeyLike> = {}, code?: string): KeyLike {
  return { key: k, code, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...mods };
}

describe("shortcutFor", () => {
  it.each([
    ["Ctrl+K", key("k", { ctrlKey: true }), false, { kind: "palette" }],
    ["Ctrl+K in a field", key("k", { ctrlKey: true }), true, { kind: "palette" }],
    ["Cmd+K", key("k", { metaKey: true }), false, { kind: "palette" }],
    ["Ctrl+; in a field", key(";", { ctrlKey: true }, "Semicolon"), true, { kind: "assistant" }],
    ["Escape", key("Escape"), true, { kind: "escape" }],
    ["Ctrl+3", key("3", { ctrlKey: true }, "Digit3"), false, { kind: "navigate", digit: "3" }],
    ["Ctrl+0", key("0", { ctrlKey: true }, "Digit0"), false, { kind: "navigate", digit: "0" }],
    ["Ctrl+3 in a field", key("3", { ctrlKey: true }, "Digit3"), true, null],
    ["Ctrl+Shift+3", key("#", { ctrlKey: true, shiftKey: true }, "Digit3"), false, null],
    ["Ctrl+Alt+3", key("3", { ctrlKey: true, altKey: true }, "Digit3"), false, null],
    ["plain 3", key("3", {}, "Digit3"), false, null],
    ["Ctrl+N", key("n", { ctrlKey: true }), false, { kind: "new" }],
    ["Ctrl+Shift+N", key("N", { ctrlKey: true, shiftKey: true }), false, { kind: "new" }],
    ["Ctrl+N in a field", key("n", { ctrlKey: true }), true, null],
    ["plain k", key("k"), false, null],
  ])("%s", (_name, e, inField, expected) => {
    expect(shortcutFor(e, inField)).toEqual(expected);
  });
});
