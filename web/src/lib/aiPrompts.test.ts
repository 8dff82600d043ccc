// The six page actions' prompt texts and reply normalisers.
import { describe, expect, it } from "vitest";
import {
  atRiskFromReply,
  briefingPrompt,
  contentIdeaPayloads,
  contentIdeasFromReply,
  contentIdeasPrompt,
  extractedPains,
  extractionPayload,
  extractionPrompt,
  featurePipeline,
  healthCheckAccounts,
  healthCheckPrompt,
  normaliseStructured,
  parseStructured,
  prioritizePrompt,
  rankingFromReply,
  structuredFromReply,
  structurePrompt,
} from "./aiPrompts";

const F = "```";

describe("interview extraction", () => {
  it("fills the template, with — for an absent brokerage and date", () => {
    expect(extractionPrompt({ id: "i1", agent_name: "Dana", brokerage: null, raw_transcript: "  We lose leads.\nA lot." })).toBe(
      `Extract structured data from this customer interview transcript.

Agent: Dana
Brokerage: —
Date: —

Transcript:
  We lose leads.
A lot.

Reply with ONLY a single JSON code block:
${F}json
{
  "pains": ["specific pain 1"],
  "tools_used": ["tool"],
  "willingness_to_pay": null,
  "notable_quotes": ["exact quote"],
  "years_experience": null
}
${F}`,
    );
  });

  it("keeps given brokerage and date", () => {
    const text = extractionPrompt({ agent_name: "Dana", brokerage: "Harbor Realty", date: "2025-03-05", raw_transcript: "t" });
    expect(text).toContain("\nBrokerage: Harbor Realty\nDate: 2025-03-05\n");
  });

  it("write-back payload: JSON texts, fallbacks and status", () => {
    expect(
      extractionPayload(
        { id: "i1", years_experience: 4 },
        { pains: ["slow CRM"], notable_quotes: ["it hurts"], willingness_to_pay: 49 },
      ),
    ).toEqual({
      id: "i1",
      extracted_pains_json: '["slow CRM"]',
      tools_used_json: "[]",
      willingness_to_pay: 49,
      notable_quotes_json: '["it hurts"]',
      status: "processed",
    });
    // Without years (absent or null) the column is not written, so the stored value stays.
    expect("years_experience" in extractionPayload({ id: "i1", years_experience: 4 }, { years_experience: null })).toBe(false);
    expect(extractionPayload({ id: "i1" }, { years_experience: 12 }).years_experience).toBe(12);
    expect(extractionPayload({ id: "i1" }, {}).willingness_to_pay).toBeNull();
  });

  it.each([
    ["trims and skips blanks", { pains: ["  slow CRM ", "", "   ", "no follow-up"] }, ["slow CRM", "no follow-up"]],
    ["drops items that are not texts", { pains: ["slow CRM", 4, { pain: "no sync" }, null, ["x"]] }, ["slow CRM"]],
    ["not a list", { pains: "slow CRM" }, null],
    ["missing", {}, null],
  ])("extracted pains: %s", (_name, reply, expected) => {
    expect(extractedPains(reply)).toEqual(expected);
  });
});

describe("daily briefing", () => {
  const features = [{ status: "idea" }, { status: "building" }, { status: "idea" }, { status: "shipped" }];

  it("fills the template", () => {
    const pains = ["a", "b", "c", "d", "e", "f", "g"].map((d) => ({ description: d }));
    expect(
      briefingPrompt({
        date: "2025-03-05",
        focus: ["Ship import", "Call Dana"],
        log: { raw_content: "Fixed sync.\nWrote tests." },
        pains,
        features,
      }),
    ).toBe(`Date: 2025-03-05
Today's focus:
- Ship import
- Call Dana

Yesterday's build log:
Fixed sync.
Wrote tests.

Top pain themes: a; b; c; d; e; f
Feature pipeline: {"idea":2,"building":1,"shipped":1}

Write a tight 5-sentence briefing covering: yesterday's momentum, the most important thing to focus on today, one risk, one opportunity, one metric to watch. Plain text only. No preamble.`);
  });

  it("uses (none) for empty inputs", () => {
    expect(briefingPrompt({ date: "2025-03-05", focus: [], log: null, pains: [], features: [] })).toBe(`Date: 2025-03-05
Today's focus:
- (none)

Yesterday's build log:
(none)

Top pain themes: (none)
Feature pipeline: {}

Write a tight 5-sentence briefing covering: yesterday's momentum, the most important thing to focus on today, one risk, one opportunity, one metric to watch. Plain text only. No preamble.`);
  });

  it("a log entry whose text is null reads (none)", () => {
    expect(briefingPrompt({ date: "d", focus: [], log: { raw_content: null }, pains: [], features: [] })).toContain(
      "Yesterday's build log:\n(none)\n",
    );
  });

  it("pipeline keys keep first-seen order", () => {
    expect(Object.keys(featurePipeline([{ status: "shipped" }, { status: "idea" }, { status: "shipped" }]))).toEqual([
      "shipped",
      "idea",
    ]);
  });
});

describe("feature prioritisation", () => {
  it("fills the template", () => {
    const pains = Array.from({ length: 16 }, (_, i) => ({ id: `p${i}`, frequency_count: 16 - i, description: `pain ${i}` }));
    const text = prioritizePrompt(
      [
        { id: "f1", name: "Import", description: "CSV import", pain_count: 3 },
        { id: "f2", name: "Export", description: null },
      ],
      pains,
    );
    const painLines = pains.slice(0, 15).map((p) => `- ${p.id} | freq=${p.frequency_count} | ${p.description}`).join("\n");
    expect(text).toBe(`Recommend a priority ordering for these features.
Weight pain frequency and linked pain count. Keep reasons tight.

Features:
- f1 | Import | CSV import | linked_pains=3
- f2 | Export |  | linked_pains=0

Top pains:
${painLines}

Reply with ONLY a JSON code block:
${F}json
{
  "ranking": [
    { "feature_id": "...", "rank": 1, "reason": "..." }
  ]
}
${F}`);
    expect(text).not.toContain("p15");
  });

  it("no pains leaves the section empty", () => {
    expect(prioritizePrompt([{ id: "f1", name: "A", pain_count: 0 }], [])).toContain("Top pains:\n\n\nReply with ONLY");
  });

  it("ranking is taken as returned, duplicates and gaps included", () => {
    expect(
      rankingFromReply({
        ranking: [
          { feature_id: "f1", rank: 2, reason: "r" },
          { feature_id: "f2", rank: 2 },
          { feature_id: "f3", rank: 7 },
        ],
      }).map((r) => [r.feature_id, r.rank]),
    ).toEqual([
      ["f1", 2],
      ["f2", 2],
      ["f3", 7],
    ]);
  });

  it.each([[{}], [{ ranking: "f1" }], [[]]])("a reply without a ranking list fails: %o", (reply) => {
    expect(() => rankingFromReply(reply)).toThrow();
  });
});

describe("account health check", () => {
  const customers = [
    { id: "c1", name: "Acme", stage: "paying", mrr: 99, health: "yellow", last_contact: "2025-03-01", notes: "slow replies" },
    { id: "c2", name: "Beta", stage: "trial", mrr: 0, health: "green", last_contact: null, notes: null },
    { id: "c3", name: "Gamma", stage: "waitlist", mrr: 0, health: "green" },
    { id: "c4", name: "Delta", stage: "churned", mrr: 0, health: "red" },
  ];

  it("only trial and paying accounts", () => {
    expect(healthCheckAccounts(customers).map((c) => c.id)).toEqual(["c1", "c2"]);
  });

  it("fills the template", () => {
    expect(healthCheckPrompt(healthCheckAccounts(customers))).toBe(`Flag at-risk accounts from this list. Suggest a short outreach for each.

Customers:
- c1 | Acme | paying | MRR=99 | health=yellow | last=2025-03-01 | notes=slow replies
- c2 | Beta | trial | MRR=0 | health=green | last=— | notes=

Reply with ONLY a JSON code block:
${F}json
{
  "at_risk": [
    { "customer_id": "...", "reason": "...", "suggested_outreach": "..." }
  ]
}
${F}`);
  });

  it.each([
    [{ at_risk: [{ customer_id: "c1", reason: "quiet", suggested_outreach: "ping" }] }, [{ customer_id: "c1", reason: "quiet", suggested_outreach: "ping" }]],
    [{ at_risk: [] }, []],
    [{ at_risk: "c1" }, null],
    [{}, null],
  ])("reply %o", (reply, expected) => {
    expect(atRiskFromReply(reply)).toEqual(expected);
  });
});

describe("content ideas", () => {
  const now = new Date("2025-03-10T12:00:00Z");
  const logs = [
    { date: "2025-03-10", raw_content: "Shipped import." },
    { date: "2025-03-04", raw_content: null },
    { date: "2025-03-03", raw_content: "Exactly seven days and a half ago." },
    { date: "2025-03-01", raw_content: "Too old." },
  ];

  it("fills the template with this week's entries", () => {
    expect(contentIdeasPrompt(logs, now)).toBe(`Suggest 7 tweet ideas + 1 YouTube video idea based on this week's work.
Voice: confident, technical, no hype.

This week's build log:
## 2025-03-10
Shipped import.

## 2025-03-04


Reply with ONLY a JSON code block:
${F}json
{
  "tweets": ["...", "..."],
  "youtube": { "title": "...", "angle": "..." }
}
${F}`);
  });

  it("a week without entries", () => {
    expect(contentIdeasPrompt([{ date: "2025-01-01", raw_content: "x" }], now)).toContain(
      "This week's build log:\n(no entries this week)\n",
    );
  });

  it("two tweets make three items, video last", () => {
    const ideas = contentIdeasFromReply({ tweets: ["one", "two"], youtube: { title: "Build", angle: "how" } });
    expect(ideas).not.toBeNull();
    expect(contentIdeaPayloads(ideas!)).toEqual([
      { platform: "twitter", status: "idea", title: "one" },
      { platform: "twitter", status: "idea", title: "two" },
      { platform: "youtube", status: "idea", title: "Build", notes: "how" },
    ]);
  });

  it.each([[{ tweets: "x", youtube: {} }], [{ tweets: [] }], [{ tweets: [], youtube: [] }]])("wrong shape %o", (reply) => {
    expect(contentIdeasFromReply(reply)).toBeNull();
  });
});

describe("build-log structuring", () => {
  it("fills the template with the entry untrimmed", () => {
    expect(structurePrompt("2025-03-05", "  did things \n")).toBe(`Structure this raw build log into a JSON summary.

Date: 2025-03-05

Entry:
  did things 


Reply with ONLY a single JSON code block shaped like:
${F}json
{
  "completed": ["..."],
  "decisions": ["..."],
  "blockers": ["..."],
  "tweetable": ["..."],
  "tomorrow_focus": ["..."]
}
${F}`);
  });

  it("normalises: lists stay, other items become JSON text, other keys drop", () => {
    expect(
      normaliseStructured({
        completed: ["a", 2, { x: 1 }, null],
        decisions: "not a list",
        blockers: [],
        extra: ["dropped"],
      }),
    ).toEqual({
      completed: ["a", "2", '{"x":1}', "null"],
      decisions: [],
      blockers: [],
      tweetable: [],
      tomorrow_focus: [],
    });
  });

  it.each([
    ["array reply", [1, 2]],
    ["null", null],
    ["text", "done"],
  ])("a %s normalises to empty lists", (_name, value) => {
    expect(Object.values(normaliseStructured(value)).every((l) => l.length === 0)).toBe(true);
  });

  it.each([
    ["an array", [["done"]], null],
    ["a text", "done", null],
    ["an object without any of the five lists", { summary: "done", blockers: "none" }, null],
    ["an object with one list and a text", { completed: ["done"], blockers: "none" }, ["done"]],
    ["an object with an empty list", { tweetable: [] }, []],
  ])("a reply of %s as the summary", (_name, reply, completed) => {
    const s = structuredFromReply(reply);
    expect(s ? s.completed : null).toEqual(completed);
  });

  it.each([
    ["stored summary", '{"completed":["x"]}', ["x"]],
    ["unreadable", "{oops", null],
    ["empty", "", null],
  ])("parseStructured: %s", (_name, stored, completed) => {
    const parsed = parseStructured(stored);
    expect(parsed ? parsed.completed : null).toEqual(completed);
  });
});
