// The own teams: owned ones first, then memberships, each team once.
import { expect, it } from "vitest";
import { mergeMyTeams, type Team } from "./teams";

const team = (id: string): Team => ({ id, name: id, owner_id: "o", visibility: "private", created_at: "" });

it("lists owned teams, then joined ones, skipping empty embeds and repeats", () => {
  const merged = mergeMyTeams([team("b"), team("a")], [team("a"), null, team("c"), undefined, team("c")]);
  expect(merged.map((t) => t.id)).toEqual(["b", "a", "c"]);
});
