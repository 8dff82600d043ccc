// Which project the settings select over the built-in one, and when that answer is kept.
import { describe, expect, it } from "vitest";
import { pickBackendConfig } from "./config";

const builtIn = { url: "https://builtin.supabase.co", anonKey: "sb_publishable_builtin" };
const none = { url: "", anonKey: "" };
const own = { url: "https://own.supabase.co", anonKey: "sb_publishable_own" };

describe("pickBackendConfig", () => {
  it.each([
    ["neither set: built-in", null, null, builtIn, builtIn, true],
    ["URL without key: built-in, URL ignored", own.url, null, builtIn, builtIn, true],
    ["key without URL: built-in", null, own.anonKey, builtIn, builtIn, true],
    ["both set: own project, trimmed", `  ${own.url} `, `${own.anonKey}\n`, builtIn, own, true],
    ["key exactly empty: off, read again", own.url, "", builtIn, null, false],
    ["URL exactly empty: off, read again", "", own.anonKey, builtIn, null, false],
    ["key of blanks does not switch off", own.url, "   ", builtIn, builtIn, true],
    ["no built-in project and nothing set: off, read again", null, null, none, null, false],
    ["no built-in project, own project set", own.url, own.anonKey, none, own, true],
  ] as const)("%s", (_, url, key, defaults, config, keep) => {
    expect(pickBackendConfig(url, key, defaults)).toEqual({ config, keep });
  });
});
