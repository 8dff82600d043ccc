// Tables of cases for the settings page's pure rules.
import { describe, expect, it } from "vitest";
import { addPlan, gateOpens, parseTokenInfo, shortcutLines, shownModel, snoozeMinutesFrom } from "./logic";

describe("gateOpens", () => {
  it.each([
    ["walnut", true],
    ["WALNUT", true],
    ["  Walnut \n", true],
    ["walnuts", false],
    ["wal nut", false],
    ["", false],
    ["almond", false],
  ])("%j → %s", (typed, open) => expect(gateOpens(typed)).toBe(open));
});

describe("snoozeMinutesFrom", () => {
  it.each([
    ["500", 120],
    ["", 5],
    ["   ", 5],
    ["0", 5],
    ["abc", 5],
    ["-3", 1],
    ["1", 1],
    ["120", 120],
    ["15", 15],
    ["7.6", 8],
    [" 30 ", 30],
  ])("%j → %d", (entry, minutes) => expect(snoozeMinutesFrom(entry)).toBe(minutes));
});

describe("addPlan", () => {
  const plans = ["solo", "team"];
  it.each([
    ["  pro  ", { ok: true, plans: ["solo", "team", "pro"] }],
    ["$99/mo", { ok: true, plans: ["solo", "team", "$99/mo"] }],
    ["team", { ok: false, error: "Plan already exists" }],
    [" team ", { ok: false, error: "Plan already exists" }],
    ["   ", { ok: false, error: null }],
    // Names are the user's own words: a different case is a different plan.
    ["Team", { ok: true, plans: ["solo", "team", "Team"] }],
  ])("%j", (entry, result) => expect(addPlan(plans, entry)).toEqual(result));

  it("never changes the list it was given", () => {
    const before = [...plans];
    addPlan(plans, "pro");
    expect(plans).toEqual(before);
  });
});

describe("shownModel", () => {
  it.each([
    ["", "claude-sonnet-4-5"],
    ["  ", "claude-sonnet-4-5"],
    ["claude-opus-4-7", "claude-opus-4-7"],
  ])("%j → %s", (stored, shown) => expect(shownModel(stored)).toBe(shown));
});

describe("shortcutLines", () => {
  it("lists the fixed three, the digits 1..9 then 0, and Esc last", () => {
    expect(shortcutLines().map((l) => `${l.keys} ${l.label}`)).toEqual([
      "Ctrl+K Command palette / search",
      "Ctrl+; Ask the assistant",
      "Ctrl+N New entry on current page",
      "Ctrl+1 Today",
      "Ctrl+2 Schedule",
      "Ctrl+3 Build log",
      "Ctrl+4 Interviews",
      "Ctrl+5 Features",
      "Ctrl+6 Decisions",
      "Ctrl+7 Customers",
      "Ctrl+8 GitHub",
      "Ctrl+9 Launch",
      "Ctrl+0 Results",
      "Esc Close palette / dialog",
    ]);
  });
});

describe("parseTokenInfo", () => {
  const full = { login: "orlek", name: "Orlek", avatar_url: "https://a/x.png", scopes: ["repo", "read:org"], token_kind: "classic" };
  it.each([
    ["", null],
    ["not json", null],
    ["[]", null],
    ['{"name":"no login"}', null],
    ['{"login":""}', null],
    [JSON.stringify(full), full],
    [
      '{"login":"a","name":7,"scopes":["repo",3],"token_kind":"fine-grained"}',
      { login: "a", name: null, avatar_url: null, scopes: ["repo"], token_kind: "fine-grained" },
    ],
    ['{"login":"a","scopes":null}', { login: "a", name: null, avatar_url: null, scopes: [], token_kind: "" }],
  ])("%s", (text, info) => expect(parseTokenInfo(text)).toEqual(info));
});
