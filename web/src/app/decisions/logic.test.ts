// Decisions page rules: tag text, the tag column's order, filtering and the saved payload.
import { describe, expect, it } from "vitest";
import type { Decision } from "@/lib/records";
import { decisionPayload, distinctTags, editDecisionForm, filterDecisions, tagsFromText } from "./logic";

const d = (summary: string, tags: unknown, reasoning: string | null = null): Decision =>
  ({
    id: summary,
    date: "2025-03-05",
    summary,
    reasoning,
    tags_json: typeof tags === "string" || tags === null ? (tags as string | null) : JSON.stringify(tags),
    related_ids_json: null,
  }) as Decision;

describe("tagsFromText", () => {
  it.each([
    ["empty piece and both spellings", "pricing, , Pricing , pricing", ["pricing", "Pricing", "pricing"]],
    ["blank", "   ", []],
    ["only commas", ",,", []],
    ["inner blanks kept", " tech debt ,x", ["tech debt", "x"]],
  ])("%s", (_n, text, tags) => expect(tagsFromText(text)).toEqual(tags));
});

describe("distinctTags", () => {
  it("sorts by character code, upper case first, without repeats", () => {
    expect(distinctTags([d("a", ["pricing", "Pricing", "pricing"]), d("b", ["ux", "Beta"])])).toEqual([
      "Beta",
      "Pricing",
      "pricing",
      "ux",
    ]);
  });

  it.each([
    ["broken JSON", "{not json"],
    ["an object", '{"a":1}'],
    ["null", null],
  ])("unreadable tags (%s) give none", (_n, tags) => expect(distinctTags([d("a", tags)])).toEqual([]));

  it("drops items that are not texts", () => expect(distinctTags([d("a", ["x", 3, null])])).toEqual(["x"]));
});

describe("filterDecisions", () => {
  const list = [
    d("Raise prices", ["pricing"], "Margins too thin"),
    d("Drop the free tier", ["pricing", "growth"], "Churn from free users is high"),
    d("Move to Postgres", ["tech"], null),
  ];
  const names = (tag: string | null, search: string) => filterDecisions(list, tag, search).map((x) => x.summary);

  it.each([
    ["everything", null, "", ["Raise prices", "Drop the free tier", "Move to Postgres"]],
    ["reasoning matches ignoring case", null, "churn", ["Drop the free tier"]],
    ["summary matches ignoring case", null, "POSTGRES", ["Move to Postgres"]],
    ["tag only", "pricing", "", ["Raise prices", "Drop the free tier"]],
    ["tag and search", "pricing", "margins", ["Raise prices"]],
    ["tag and a search matching nothing", "pricing", "zzz", []],
    ["tag is exact", "Pricing", "", []],
  ])("%s", (_n, tag, search, expected) => expect(names(tag, search)).toEqual(expected));
});

describe("decisionPayload", () => {
  const today = "2026-01-02";
  it("blank summary saves nothing", () => {
    expect(decisionPayload({ summary: "  ", tags: "", date: today }, today)).toBeNull();
  });

  it("new decision: summary as typed, tags as a JSON list, no id", () => {
    expect(decisionPayload({ date: "2025-12-31", summary: " Ship it ", reasoning: "why", tags: "a, ,b" }, today)).toEqual({
      date: "2025-12-31",
      summary: " Ship it ",
      reasoning: "why",
      tags_json: '["a","b"]',
    });
  });

  it.each([
    ["a cleared date stays empty", "", ""],
    ["a missing date becomes today", undefined, today],
    ["a null date becomes today", null, today],
  ])("%s", (_n, date, stored) => {
    expect(decisionPayload({ date, summary: "x", tags: "" }, today)?.date).toBe(stored);
  });

  it("missing reasoning is null; editing keeps the id", () => {
    const form = editDecisionForm(d("Keep", ["x", "y"], null));
    expect(form.tags).toBe("x, y");
    const payload = decisionPayload({ ...form, reasoning: undefined }, today);
    expect(payload).toMatchObject({ id: "Keep", reasoning: null, tags_json: '["x","y"]' });
  });
});
