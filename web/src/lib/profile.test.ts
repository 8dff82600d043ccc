// Initials of the profile chip.
import { describe, expect, it } from "vitest";
import { profileInitials } from "./profile";

describe("profileInitials", () => {
  it.each([
    ["three words take the first two", "mira del castell", "MD"],
    ["one word", "mira", "M"],
    ["extra blanks", "  ada   lovelace ", "AL"],
    ["already upper", "Grace Hopper", "GH"],
    ["no name gives the product initial", "", "V"],
    ["blank name", "   ", "V"],
    ["missing", null, "V"],
    ["non-latin letters", "élodie öz", "ÉÖ"],
  ])("%s", (_name, name, expected) => {
    expect(profileInitials(name)).toBe(expected);
  });
});
