// Cases for the interviews page rules: counts, the dialog payload and the money text.
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Interview } from "@/lib/records";
import { emptyForm, formOf, formPayload, interviewsSubtitle, willingnessText } from "./interviews";

it("interviewsSubtitle counts all, then processed", () => {
  expect(interviewsSubtitle([{ status: "processed" }, { status: "raw" }, { status: "processed" }])).toBe(
    "3 recorded · 2 processed",
  );
  expect(interviewsSubtitle([])).toBe("0 recorded · 0 processed");
});

describe("formPayload", () => {
  const form = { ...emptyForm(), agent_name: "Dana", date: "2026-03-01" };
  it.each([
    ["a blank name", { agent_name: "   " }, "Agent name required"],
    ["a fraction of a year", { years_experience: "2.5" }, "Years experience must be a whole number"],
    ["negative years", { years_experience: "-1" }, "Years experience must be a whole number"],
    ["words for years", { years_experience: "ten" }, "Years experience must be a whole number"],
  ])("%s is refused", (_, over, error) => {
    expect(formPayload({ ...form, ...over }, null)).toEqual({ ok: false, error });
  });

  it("a new interview starts raw; empty years and date store null", () => {
    expect(formPayload({ ...form, date: "", years_experience: " " }, null)).toEqual({
      ok: true,
      payload: { agent_name: "Dana", brokerage: "", date: null, years_experience: null, raw_transcript: "", notes: "", status: "raw" },
    });
  });

  it("an edit sends the form's fields with the id, leaving status and extracted lists to the host", () => {
    const loaded = {
      id: "i1",
      agent_name: "Old",
      brokerage: "ACME",
      years_experience: 4,
      date: "2026-01-02",
      raw_transcript: "t",
      notes: null,
      status: "processed",
      extracted_pains_json: '["x"]',
      tools_used_json: "[]",
      willingness_to_pay: 0,
      notable_quotes_json: null,
      created_at: "c",
      updated_at: "u",
      deleted_at: null,
    } as Interview;
    const result = formPayload({ ...formOf(loaded), agent_name: "New", years_experience: "12" }, loaded);
    expect(result).toEqual({
      ok: true,
      payload: {
        id: "i1",
        agent_name: "New",
        brokerage: "ACME",
        years_experience: 12,
        date: "2026-01-02",
        raw_transcript: "t",
        notes: "",
      },
    });
  });
});

describe("emptyForm", () => {
  afterEach(() => vi.useRealTimers());
  it.each([
    // 22:00 on March 9 in Los Angeles is already March 10 in UTC: the form takes the local day.
    ["late evening", "2026-03-10T05:00:00Z", "2026-03-09"],
    ["morning", "2026-03-10T16:00:00Z", "2026-03-10"],
  ])("a new interview is dated with the local day it is opened on (%s)", (_, now, day) => {
    vi.useFakeTimers({ now: new Date(now) });
    expect(emptyForm().date).toBe(day);
  });
});

it.each([
  [null, "—"],
  [undefined, "—"],
  [0, "$0/mo"],
  [49, "$49/mo"],
  [12.5, "$12.5/mo"],
])("willingnessText(%j) → %s", (v, text) => {
  expect(willingnessText(v)).toBe(text);
});
