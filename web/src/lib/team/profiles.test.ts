// The rules a saved profile follows: only the fields given, each cut or normalised by its rule.
import { describe, expect, it } from "vitest";
import { isOperatorHandle, normaliseHandle, profilePatch } from "./profiles";

describe("normaliseHandle", () => {
  it.each([
    [" Mr.Smith!! ", "mrsmith"],
    ["!!!@@@", ""],
    ["Team_Lead-2", "team_lead-2"],
    ["Zoë Ünal", "zonal"],
    ["a".repeat(40), "a".repeat(30)],
  ])("%j → %j", (typed, saved) => expect(normaliseHandle(typed)).toBe(saved));
});

describe("profilePatch", () => {
  it("sends only the fields present", () => {
    expect(profilePatch({ handle: "Ana" })).toEqual({ handle: "ana" });
    expect(profilePatch({})).toEqual({});
  });

  it.each([
    ["handle of symbols only is null", { handle: "?!." }, { handle: null }],
    ["null handle stays null", { handle: null }, { handle: null }],
    ["display name cut to 80, not trimmed", { display_name: " " + "n".repeat(90) }, { display_name: " " + "n".repeat(79) }],
    ["null display name stays null", { display_name: null }, { display_name: null }],
    ["full name cut to 120", { full_name: "f".repeat(130) }, { full_name: "f".repeat(120) }],
    ["business cut to 2000", { business: "b".repeat(2100) }, { business: "b".repeat(2000) }],
    ["dm switch off", { dm_enabled: false }, { dm_enabled: false }],
    ["dm switch null counts as on", { dm_enabled: null }, { dm_enabled: true }],
  ] as const)("%s", (_, changes, patch) => {
    expect(profilePatch(changes)).toEqual(patch);
  });

  it("cuts by characters, never inside an emoji", () => {
    const name = "😀".repeat(81);
    expect(Array.from(profilePatch({ display_name: name }).display_name as string)).toHaveLength(80);
  });
});

describe("isOperatorHandle", () => {
  it.each([
    ["orlek", true],
    ["ORLEK", true],
    ["orlek2", false],
    [null, false],
  ] as const)("%j → %s", (h, yes) => expect(isOperatorHandle(h)).toBe(yes));
});
