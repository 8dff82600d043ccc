// The AI helpers: lenient JSON reading, the operator system prompt, and the completion calls.
import { beforeEach, describe, expect, it, vi } from "vitest";
import { aiComplete, aiCompleteJson, buildOperatorSystemPrompt, ensureAiKey, operatorSystemPrompt, parseAiJson } from "./ai";
import { installFakeBridge } from "./testBridge";

vi.mock("sonner", () => ({ toast: { error: vi.fn(), success: vi.fn() } }));
import { toast } from "sonner";

const F = "```";

describe("parseAiJson", () => {
  it.each([
    ["fenced json with prose around", `Here you go:\n${F}json\n{"a": 1}\n${F}\nHope that helps.`, { a: 1 }],
    ["fenced JSON upper tag", `${F}JSON\n{"a": [1, 2]}\n${F}`, { a: [1, 2] }],
    ["untagged fence", `${F}\n[1, 2, 3]\n${F}`, [1, 2, 3]],
    ["mixed-case tag falls back to braces", `Sure.\n${F}Json\n{"ranking": []}\n${F}`, { ranking: [] }],
    ["prose around one object, no fence", `The result is {"ok": true, "n": 2} as asked.`, { ok: true, n: 2 }],
    ["bare JSON text", `  {"x": "y"}  `, { x: "y" }],
    ["first fence wins", `${F}json\n{"first": 1}\n${F} and ${F}json\n{"second": 2}\n${F}`, { first: 1 }],
    ["a JSON string", `"just text"`, "just text"],
    ["prose only", "I cannot help with that.", null],
    ["JSON null", "null", null],
    ["braces in the wrong order", "} nothing {", null],
    ["broken object", `${F}json\n{"a": 1,\n${F}`, null],
  ])("%s", (_name, reply, expected) => {
    expect(parseAiJson(reply)).toEqual(expected);
  });
});

describe("buildOperatorSystemPrompt", () => {
  const none = { name: "", company: "", product: "", role: "", business: "" };

  it("nothing set: the single-sentence form", () => {
    expect(buildOperatorSystemPrompt(none)).toBe(
      "You are the in-app assistant for a solo founder's operating system. Be direct and concrete.",
    );
  });

  it("a role without a name gives no Operator line", () => {
    expect(buildOperatorSystemPrompt({ ...none, role: "CTO", product: "Homequill" })).toBe(
      "You are the in-app assistant for a solo founder's operating system.\n\nProduct: Homequill\n\nBe direct, concrete, useful. No filler, no disclaimers.",
    );
  });

  it("a role alone is the single-sentence form", () => {
    expect(buildOperatorSystemPrompt({ ...none, role: "CTO" })).toBe(
      "You are the in-app assistant for a solo founder's operating system. Be direct and concrete.",
    );
  });

  it("everything set", () => {
    expect(
      buildOperatorSystemPrompt({
        name: "Mira Castell",
        role: "Solo founder",
        company: "Acme Inc.",
        product: "Homequill",
        business: "Listings for brokers.\nSecond line.",
      }),
    ).toBe(
      "You are the in-app assistant for a solo founder's operating system.\n\n" +
        "Operator: Mira Castell (Solo founder)\nCompany: Acme Inc.\nProduct: Homequill\nAbout:\nListings for brokers.\nSecond line.\n\n" +
        "Be direct, concrete, useful. No filler, no disclaimers.",
    );
  });
});

describe("calls through the bridge", () => {
  beforeEach(() => vi.mocked(toast.error).mockClear());

  it("operatorSystemPrompt reads the five profile settings; a failed read counts as unset", async () => {
    const settings: Record<string, unknown> = { profile_name: "Mira", profile_company: new Error("database error: x") };
    const calls = installFakeBridge((_cmd, args) => settings[args.key as string] ?? null);
    expect(await operatorSystemPrompt()).toBe(
      "You are the in-app assistant for a solo founder's operating system.\n\nOperator: Mira\n\nBe direct, concrete, useful. No filler, no disclaimers.",
    );
    expect(calls.map((c) => c.args.key).sort()).toEqual(
      ["profile_business", "profile_company", "profile_name", "profile_product", "profile_role"],
    );
  });

  it("aiComplete sends one user turn and null model", async () => {
    const calls = installFakeBridge(() => "reply");
    expect(await aiComplete(null, "hello")).toBe("reply");
    expect(calls).toEqual([
      { cmd: "anthropic_complete", args: { system: null, messages: [{ role: "user", content: "hello" }], model: null } },
    ]);
  });

  it.each([
    ["prose", "no json here"],
    ["JSON null", "null"],
  ])("aiCompleteJson fails on %s", async (_name, reply) => {
    installFakeBridge(() => reply);
    await expect(aiCompleteJson("s", "u")).rejects.toThrow("AI returned unparseable output. Try again.");
  });

  it.each([
    ["key stored", true, true, false],
    ["no key", false, false, true],
    ["check failed", new Error("keyring error: locked"), false, false],
  ])("ensureAiKey: %s", async (_name, answer, expected, toasted) => {
    installFakeBridge(() => answer);
    expect(await ensureAiKey()).toBe(expected);
    if (toasted) expect(toast.error).toHaveBeenCalledWith("Connect your Anthropic key in Settings first");
    else expect(toast.error).not.toHaveBeenCalled();
  });
});
