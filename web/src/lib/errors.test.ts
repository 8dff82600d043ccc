// errorText: the one rule that turns any failure into a line of text.
import { describe, expect, it } from "vitest";
import { errorText, failureText } from "./errors";

const cyclic: Record<string, unknown> = { code: 7 };
cyclic.self = cyclic;

describe("errorText", () => {
  it.each([
    ["undefined", undefined, "Unknown error"],
    ["null", null, "Unknown error"],
    ["empty text", "", "Unknown error"],
    ["false", false, "Unknown error"],
    ["zero", 0, "Unknown error"],
    ["text as is", "database error: no such table", "database error: no such table"],
    ["error object", new Error("boom"), "boom"],
    ["type error", new TypeError("bad type"), "bad type"],
    ["message field", { message: "from message" }, "from message"],
    ["skips non-text message", { message: 42, error: "bad" }, "bad"],
    ["error_description", { error_description: "invalid grant", error: "x" }, "invalid grant"],
    ["details", { details: "row missing" }, "row missing"],
    ["hint", { hint: "try again" }, "try again"],
    ["field order", { hint: "h", details: "d", error: "e" }, "e"],
    ["empty object as JSON", {}, "{}"],
    ["object without text fields as JSON", { code: 7 }, '{"code":7}'],
    ["unserialisable object", cyclic, "[object Object]"],
    ["number", 404, "404"],
    ["true", true, "true"],
  ])("%s", (_name, value, expected) => {
    expect(errorText(value)).toBe(expected);
  });
});

describe("failureText", () => {
  it.each([
    ["leading Error: and blanks", "Error:   request failed: timeout", "request failed: timeout"],
    ["error object keeps its message", new Error("Anthropic 401: invalid x-api-key"), "Anthropic 401: invalid x-api-key"],
    ["only a leading one", "Anthropic 500: Error: upstream", "Anthropic 500: Error: upstream"],
    ["host text word for word", "keyring error: locked", "keyring error: locked"],
  ])("%s", (_name, value, expected) => {
    expect(failureText(value)).toBe(expected);
  });
});
