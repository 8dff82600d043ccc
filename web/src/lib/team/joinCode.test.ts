// Join codes as text: their shape, what a typed code becomes, the redeem answer and a listed code's state.
import { describe, expect, it } from "vitest";
import { codeState, expiryFor, JOIN_CODE_ALPHABET, makeJoinCode, readJoinResult, typedCode } from "./joinCode";

const SHAPE = /^[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}$/;

describe("makeJoinCode", () => {
  it("writes three groups of four symbols of the alphabet the backend accepts", () => {
    for (let i = 0; i < 50; i++) expect(makeJoinCode()).toMatch(SHAPE);
  });

  it("maps each byte modulo 32 onto the alphabet", () => {
    const bytes = [0, 31, 32, 255, 1, 2, 3, 4, 5, 6, 7, 8];
    const code = makeJoinCode((b) => b.set(bytes));
    expect(code).toBe("A9A9-BCDE-FGHJ");
    expect(JOIN_CODE_ALPHABET).toHaveLength(32);
    expect(JOIN_CODE_ALPHABET).not.toMatch(/[IO01]/);
  });
});

describe("typedCode", () => {
  it.each([
    ["lower case", "  abcd-efgh-jklm ", "ABCD-EFGH-JKLM"],
    ["without dashes stays without", "abcdefghjklm", "ABCDEFGHJKLM"],
    ["blank", "   ", ""],
  ])("%s", (_name, typed, expected) => {
    expect(typedCode(typed)).toBe(expected);
  });
});

describe("readJoinResult", () => {
  it.each([
    ["joined", { status: "joined", teamId: "t1", teamName: "Acme" }, { status: "joined", teamId: "t1", teamName: "Acme" }],
    ["invalid drops any team", { status: "invalid", teamId: "t1" }, { status: "invalid" }],
    ["unknown status", { status: "maybe" }, { status: "invalid" }],
    ["not an object", null, { status: "invalid" }],
  ])("%s", (_name, value, expected) => {
    expect(readJoinResult(value)).toEqual(expected);
  });
});

describe("codeState", () => {
  const now = Date.parse("2026-03-01T12:00:00Z");
  it.each([
    ["never expires", { revoked: false, expires_at: null }, "active"],
    ["expires later", { revoked: false, expires_at: "2026-03-02T00:00:00Z" }, "active"],
    ["expired", { revoked: false, expires_at: "2026-03-01T11:59:59Z" }, "expired"],
    ["revoked wins", { revoked: true, expires_at: "2026-03-01T11:59:59Z" }, "revoked"],
  ])("%s", (_name, code, expected) => {
    expect(codeState(code, now)).toBe(expected);
  });

  it("expiry is days of 86,400,000 ms, none for zero", () => {
    expect(expiryFor(2, now)).toBe("2026-03-03T12:00:00.000Z");
    expect(expiryFor(0, now)).toBeNull();
    expect(expiryFor(undefined, now)).toBeNull();
  });
});
