// The profile checks: order of the refusals, the age boundaries and unreal dates.
import { describe, expect, it } from "vitest";
import { ageOn, profileError, trimProfile, type ProfileValues } from "./profileRules";

const today = new Date(2026, 5, 15, 9, 30); // 15 June 2026, local
const ok: ProfileValues = {
  name: "Mira Castell",
  dob: "1990-04-02",
  role: "Solo founder",
  company: "Acme Inc.",
  product: "Homequill",
  business: "Software for small landlords.",
};

describe("profileError", () => {
  it.each<[string, Partial<ProfileValues>, string | null]>([
    ["a complete profile", {}, null],
    ["an empty role", { role: "" }, null],
    ["one-letter name", { name: "A" }, "Your name is required"],
    ["empty name before everything else", { name: "", dob: "", company: "" }, "Your name is required"],
    ["two letters", { name: "Al" }, null],
    ["80 characters", { name: "x".repeat(80) }, null],
    ["81 characters", { name: "x".repeat(81) }, "Name too long"],
    ["exactly 13 today", { dob: "2013-06-15" }, null],
    ["13 tomorrow", { dob: "2013-06-16" }, "Enter a valid date of birth (13+ required)"],
    ["month 13", { dob: "2010-13-01" }, "Enter a valid date of birth (13+ required)"],
    ["31 April", { dob: "1990-04-31" }, "Enter a valid date of birth (13+ required)"],
    ["not a date", { dob: "02/04/1990" }, "Enter a valid date of birth (13+ required)"],
    ["119 years", { dob: "1906-06-16" }, null],
    ["120 years", { dob: "1906-06-15" }, "Enter a valid date of birth (13+ required)"],
    ["no company", { company: "" }, "Company or brand name is required"],
    ["no product", { product: "" }, "Product name is required"],
    ["9 characters of business", { business: "123456789" }, "Add a short description of the business (at least a sentence)"],
    ["10 characters of business", { business: "1234567890" }, null],
  ])("%s", (_name, change, expected) => {
    expect(profileError({ ...ok, ...change }, today)).toBe(expected);
  });

  it("checks the trimmed values", () => {
    const padded = trimProfile({ ...ok, name: "  A  ", business: "   123456789   " });
    expect(profileError(padded, today)).toBe("Your name is required");
    expect(profileError({ ...padded, name: "Mira" }, today)).toBe(
      "Add a short description of the business (at least a sentence)",
    );
  });
});

describe("ageOn", () => {
  it("counts a 29 February birthday as passed only from 1 March in other years", () => {
    expect(ageOn("2000-02-29", new Date(2026, 1, 28))).toBe(25);
    expect(ageOn("2000-02-29", new Date(2026, 2, 1))).toBe(26);
    expect(ageOn("2001-02-29", today)).toBeNull();
  });
});
