// Roles and names on the Organizations page: what each kind of member sees and may do.
import { describe, expect, it } from "vitest";
import type { Team, TeamMember } from "@/lib/team/teams";
import { authorLabel, canDeleteWork, memberNames, removalName, settingsChanged, tabsFor, viewerOf } from "./access";

const team: Team = { id: "t", name: "Acme", owner_id: "own", visibility: "private", created_at: "" };
const row = (user_id: string | null, role: TeamMember["role"], extra: Partial<TeamMember> = {}): TeamMember => ({
  id: `m-${user_id}`,
  team_id: "t",
  user_id,
  email: `${user_id}@x.test`,
  display_name: null,
  role,
  status: "accepted",
  created_at: "",
  ...extra,
});
const members = [row("own", "member"), row("adm", "admin"), row("ed", "editor"), row("gone", "admin", { status: "removed" })];

describe("viewerOf and tabsFor", () => {
  it.each([
    ["the team's owner, whatever their row says", "own", { owner: true, admin: true, caption: "Owner" }],
    ["an admin", "adm", { owner: false, admin: true, caption: "admin" }],
    ["an editor grants nothing more than member", "ed", { owner: false, admin: false, caption: "editor" }],
    ["a removed admin is nobody", "gone", { owner: false, admin: false, caption: "Member" }],
    ["the site operator outside the team", "op", { owner: false, admin: false, caption: "Member" }],
  ])("%s", (_name, userId, viewer) => {
    const v = viewerOf(team, members, userId);
    expect(v).toEqual(viewer);
    const tabs = tabsFor(v);
    expect(tabs.slice(0, 4)).toEqual(["chat", "brief", "workspace", "people"]);
    expect(tabs.includes("codes")).toBe(v.admin);
    expect(tabs.includes("settings")).toBe(v.owner);
  });

  it("only authors and admins delete a workspace entry", () => {
    expect(canDeleteWork("ed", "ed", viewerOf(team, members, "ed"))).toBe(true);
    expect(canDeleteWork("adm", "ed", viewerOf(team, members, "ed"))).toBe(false);
    expect(canDeleteWork("ed", "adm", viewerOf(team, members, "adm"))).toBe(true);
  });
});

describe("memberNames", () => {
  const m = row("u", "member", { display_name: "Mira", email: "mira@x.test" });
  it.each([
    ["handle wins", m, { handle: "mira", display_name: "Mira" }, false, { badge: "Mira", name: "@mira", email: null }],
    ["display name", m, undefined, false, { badge: "Mira", name: "Mira", email: null }],
    ["e-mail only for who may see it", { ...m, display_name: null }, undefined, true, { badge: "mira@x.test", name: "mira@x.test", email: "mira@x.test" }],
    ["nothing to show", { ...m, display_name: null }, undefined, false, { badge: "M", name: "Member", email: null }],
  ])("%s", (_name, member, label, seesEmail, expected) => {
    expect(memberNames(member, label, seesEmail)).toMatchObject(expected);
  });

  it("names the member to remove", () => {
    expect(removalName({ ...m, display_name: null }, true)).toBe("mira@x.test");
    expect(removalName({ ...m, display_name: null }, false)).toBe("this member");
    expect(removalName(m, false)).toBe("Mira");
  });
});

it("labels chat authors by handle, then name, then Unknown", () => {
  const labels = new Map([["a", { handle: "orlek", display_name: "O" }]]);
  expect(authorLabel("a", "Ola", labels)).toEqual({ handle: "orlek", name: "@orlek" });
  expect(authorLabel("b", "Bo", labels)).toEqual({ handle: null, name: "Bo" });
  expect(authorLabel("b", null, labels)).toEqual({ handle: null, name: "Unknown" });
});

it("the settings form has a change when the trimmed name or the visibility differs, letter case counting", () => {
  expect(settingsChanged(team, " Acme ", "private")).toBe(false);
  expect(settingsChanged(team, "acme", "private")).toBe(true);
  expect(settingsChanged(team, "Acme", "public")).toBe(true);
});
