// Password strength points and the form checks of the sign-in step, in the order the user meets them.
import { describe, expect, it } from "vitest";
import { checkAuthInput, passwordStrength } from "./passwordStrength";

describe("passwordStrength", () => {
  it.each([
    ["", 0, 0, "Weak"],
    ["abcdefgh", 1, 20, "Weak"],
    ["abcdefg1", 2, 40, "Okay"],
    ["abcdefgh1!", 3, 60, "Good"],
    ["Abcdefg1!x", 4, 80, "Strong"],
    ["Abcdefghij1!", 5, 100, "Strong"],
    ["ÄÖÜäöüßéèê", 2, 40, "Okay"], // letters outside A-Z count as symbols, never as a case mix
  ])("%j: %i points, %i %%, %s", (pw, points, percent, label) => {
    expect(passwordStrength(pw)).toMatchObject({ points, percent, label });
  });
});

describe("checkAuthInput", () => {
  const up = { mode: "signup" as const, email: "a@b.co", password: "abcdefg1", confirm: "abcdefg1" };
  const inn = { mode: "signin" as const, email: "a@b.co", password: "abcdefg1", confirm: "" };
  it.each([
    ["empty e-mail", { ...inn, email: "   " }, "Email and password required"],
    ["empty password", { ...inn, password: "" }, "Email and password required"],
    ["no dot after the at sign", { ...inn, email: "ana@example" }, "Enter a valid email"],
    ["two at signs", { ...inn, email: "a@b@c.d" }, "Enter a valid email"],
    ["blank inside", { ...inn, email: "a b@c.d" }, "Enter a valid email"],
    ["7 characters on sign-in", { ...inn, password: "abcdef1" }, "Password must be at least 8 characters"],
    ["confirmation differs", { ...up, confirm: "abcdefg2" }, "Passwords do not match"],
    ["weak on sign-up", { ...up, password: "abcdefgh", confirm: "abcdefgh" }, "Choose a stronger password"],
  ])("%s", (_, input, error) => {
    expect(checkAuthInput(input)).toEqual({ error });
  });

  it("trims and lower-cases the e-mail, keeps the password as typed; strength plays no part in sign-in", () => {
    expect(checkAuthInput({ ...inn, email: "  Ana@Example.COM ", password: " abcdefgh" })).toEqual({
      email: "ana@example.com",
      password: " abcdefgh",
    });
    expect(checkAuthInput(up)).toEqual({ email: "a@b.co", password: "abcdefg1" });
  });
});
