// Merging read pages and live deliveries of a chat: each message once, in time order.
import { describe, expect, it } from "vitest";
import { mergeMessages, type TeamMessage } from "./teamChat";

const msg = (id: string, at: string): TeamMessage => ({
  id,
  team_id: "t",
  author_id: "a",
  author_name: "A",
  body: id,
  created_at: `2026-03-01T10:00:${at}+00:00`,
});
const ids = (list: TeamMessage[]) => list.map((m) => m.id);

describe("mergeMessages", () => {
  const shown = [msg("a", "01"), msg("b", "02")];

  it("a delivery of a message already read shows it once and keeps the same list", () => {
    expect(mergeMessages(shown, [msg("b", "02")])).toBe(shown);
  });

  it.each([
    ["appends a new message", [msg("c", "03")], ["a", "b", "c"]],
    ["two deliveries of one new message", [msg("c", "03"), msg("c", "03")], ["a", "b", "c"]],
    ["a delivery that overtook an earlier one goes in its place", [msg("d", "04"), msg("c", "03")], ["a", "b", "c", "d"]],
    ["same instant: ordered by id", [msg("bb", "02")], ["a", "b", "bb"]],
  ])("%s", (_name, incoming, expected) => {
    expect(ids(mergeMessages(shown, incoming))).toEqual(expected);
  });

  it("an older page goes in front of what is shown", () => {
    expect(ids(mergeMessages([msg("x", "00")], shown))).toEqual(["x", "a", "b"]);
  });
});
