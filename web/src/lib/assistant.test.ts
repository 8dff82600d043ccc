// The assistant drawer's system prompt, quick questions and prompt templates.
import { describe, expect, it } from "vitest";
import { assistantSystemPrompt, EMPTY_CONTEXT, loadAssistantContext, promptTemplates, quickQuestions } from "./assistant";
import { installFakeBridge } from "./testBridge";

const full = {
  name: "Mira",
  role: "Solo founder",
  product: "Homequill",
  company: "Acme Inc.",
  business: "B".repeat(320),
  mrr: 1250.5,
  paying: 3,
  trial: 2,
  waitlist: 40,
  pains: "slow CRM; no follow-up",
};

describe("assistantSystemPrompt", () => {
  it("with nothing set leaves out empty lines", () => {
    expect(assistantSystemPrompt(EMPTY_CONTEXT)).toBe(
      [
        "You are the embedded assistant inside Vantoro, a private workspace for solo founders.",
        "Operator: an operator, building a product.",
        "Be concise, specific, and useful. Prefer bullet points. Do not hedge. No filler.",
        "Snapshot:",
        "- MRR: $0 · Paying: 0 · Trial: 0 · Waitlist: 0",
      ].join("\n"),
    );
  });

  it("with everything set", () => {
    expect(assistantSystemPrompt({ ...full, business: "Listings." })).toBe(
      [
        "You are the embedded assistant inside Vantoro, a private workspace for solo founders.",
        "Operator: Mira, Solo founder, building Homequill at Acme Inc..",
        "Business description: Listings.",
        "Be concise, specific, and useful. Prefer bullet points. Do not hedge. No filler.",
        "Snapshot:",
        "- MRR: $1250.5 · Paying: 3 · Trial: 2 · Waitlist: 40",
        "- Active signals: slow CRM; no follow-up",
      ].join("\n"),
    );
  });
});

describe("quick questions", () => {
  it.each([
    [EMPTY_CONTEXT, "What should I focus on today?", "Summarize my top customer signals for my product"],
    [full, "What should I focus on today, Mira?", "Summarize my top customer signals for Homequill"],
  ])("%#", (ctx, first, second) => {
    expect(quickQuestions(ctx)).toEqual([
      first,
      second,
      "Draft a 3-line update for my weekly investor email",
      "What's the fastest path to $1k MRR from here?",
    ]);
  });
});

describe("prompt templates", () => {
  it("six templates in order", () => {
    expect(promptTemplates(EMPTY_CONTEXT).map((t) => [t.id, t.label, t.description])).toEqual([
      ["cold-outreach", "Cold outreach", "Short, specific DM to a prospect."],
      ["weekly-update", "Weekly update", "Investor-style digest in 5 bullets."],
      ["feature-spec", "Feature spec", "Tight spec you can paste into Features."],
      ["interview-questions", "Interview questions", "Five open-ended questions for a customer call."],
      ["launch-post", "Launch post", "150-word launch draft in founder voice."],
      ["objection-handling", "Objection response", "Reply to a common sales objection."],
    ]);
  });

  it("texts with no context", () => {
    expect(promptTemplates(EMPTY_CONTEXT).map((t) => t.text)).toEqual([
      "Write a 4-sentence cold message from [your name] to a founder who might buy [your product].\n\nUse a warm, specific tone.\n\nLead with a concrete observation, not a pitch. Close with a single low-friction ask.",
      "Draft a 5-bullet weekly update for my product.\n\nInclude: MRR delta, one customer win, one loss/risk, next week's focus, and the ask.\n\nCurrent state: MRR $0, 0 paying, 0 on trial, 0 waitlist.",
      "Write a one-page spec: user problem, proposed solution in 3 bullets, edge cases, and a simple success metric. Keep it to 180 words.",
      "Generate 5 open-ended questions to ask a product user in a 25-minute discovery call. Avoid leading questions. Focus on workflow, current tools, and last week's friction.",
      "Write a 150-word launch post for my product. First-person, no hype adjectives, one clear benefit, one call to action, one sentence of provenance.",
      'A trial user says: "It\'s close but the workflow doesn\'t fit how my team operates." Draft a 3-sentence reply that acknowledges the gap, invites specifics, and offers a 10-minute call. No fluff.',
    ]);
  });

  it("texts with a full context", () => {
    const [cold, weekly, , questions, launch] = promptTemplates(full).map((t) => t.text);
    expect(cold).toBe(
      `Write a 4-sentence cold message from Mira to a founder who might buy Homequill.\n\nUse this context: ${"B".repeat(300)}.\n\nLead with a concrete observation, not a pitch. Close with a single low-friction ask.`,
    );
    expect(weekly).toBe(
      "Draft a 5-bullet weekly update for Homequill.\n\nInclude: MRR delta, one customer win, one loss/risk, next week's focus, and the ask.\n\nCurrent state: MRR $1250.5, 3 paying, 2 on trial, 40 waitlist.\n\nActive signals: slow CRM; no follow-up",
    );
    expect(questions).toContain("to ask a Homequill user in");
    expect(launch).toContain("launch post for Homequill.");
  });
});

describe("loadAssistantContext", () => {
  it("reads the profile, the summary and the first four pains", async () => {
    installFakeBridge((cmd, args) => {
      if (cmd === "setting_get") return args.key === "profile_product" ? "Homequill" : null;
      if (cmd === "stats_summary") return { waitlist: 4, trial: 2, paying: 1, mrr: 49 };
      if (cmd === "pains_list") return ["a", "b", "c", "d", "e"].map((description) => ({ description }));
      return null;
    });
    expect(await loadAssistantContext()).toEqual({
      name: "",
      company: "",
      product: "Homequill",
      role: "",
      business: "",
      mrr: 49,
      paying: 1,
      trial: 2,
      waitlist: 4,
      pains: "a; b; c; d",
    });
  });
});
