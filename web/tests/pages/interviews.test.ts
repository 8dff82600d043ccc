// The interviews page against the harness: list, search, dialog, panel, extraction with the AI stand-in, pains and jumps.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { whileFailing } from "./hostFaults";
import { startAiSuite, toastWith, type AiStandIn, type AiSuite, type Harness } from "./support";

const F = "```";

let ai: AiStandIn;
let h: Harness;
let suite: AiSuite;
let page: Page;

type Row = Record<string, unknown> & { id: string };

beforeAll(async () => {
  suite = await startAiSuite();
  ({ ai, h, page } = suite);
});

afterAll(async () => {
  await suite?.stop();
});

beforeEach(async () => {
  await suite.reset();
});

async function open(path = "/interviews") {
  await page.goto(new URL(path, h.url).toString());
  await page.getByRole("heading", { name: "Interviews", level: 1 }).waitFor();
}

const seed = (payload: Record<string, unknown>) =>
  h.invoke<string>("interviews_upsert", { payload: { status: "raw", ...payload } });
const rows = () => page.getByTestId("interview-row");
const panel = () => page.getByTestId("interview-panel");
const toast = (text: string) => toastWith(page, text);
const pains = async () =>
  (await h.invoke<Row[]>("pains_list")).map((p) => [p.description, p.frequency_count, p.link_count]);

describe("list and search", () => {
  it("shows every column, counts, and filters on name, brokerage, transcript and notes", async () => {
    await seed({ agent_name: "Dana Lee", brokerage: "ACME Realty", date: "2026-03-05", extracted_pains_json: '["a","b"]', status: "processed" });
    await seed({ agent_name: "Omar", date: "2026-03-01", raw_transcript: "our MLS sync breaks daily" });
    await seed({ agent_name: "Kim", brokerage: "", date: null, extracted_pains_json: "{not json", notes: "call back" });
    await open();
    await rows().first().waitFor();
    expect(await page.getByText("3 recorded · 1 processed").count()).toBe(1);
    // Host order: newest date first, an undated one by its creation time (today, so first here).
    expect((await rows().allInnerTexts()).map((t) => t.split("\n").map((s) => s.trim()).filter(Boolean))).toEqual([
      ["Kim", "—", "—", "raw", "0"],
      ["Dana Lee", "ACME Realty", "Mar 5, 2026", "processed", "2"],
      ["Omar", "—", "Mar 1, 2026", "raw", "0"],
    ]);
    expect(await rows().nth(1).locator("[data-tone]").getAttribute("data-tone")).toBe("success");
    expect(await rows().nth(2).locator("[data-tone]").getAttribute("data-tone")).toBe("warning");

    const search = page.getByPlaceholder("Search…");
    for (const [q, names] of [
      ["acme", ["Dana Lee"]],
      ["mls", ["Omar"]],
      ["CALL BACK", ["Kim"]],
      ["", ["Kim", "Dana Lee", "Omar"]],
    ] as const) {
      await search.fill(q);
      await expect.poll(async () => (await rows().locator("span.font-semibold").allInnerTexts())).toEqual(names);
    }
    await search.fill("zillow");
    await page.getByText("No matches.").waitFor();
    expect(await page.getByText("No matches", { exact: true }).count()).toBe(1);
  });

  it("search results follow writes, and a row opens with its full record", async () => {
    const long = "Second call.\n" + "We re-type every listing by hand. ".repeat(200) + "Friday works.";
    await seed({ agent_name: "Dana", date: "2026-03-05", notes: long, raw_transcript: "A: 50%_off?" });
    await seed({ agent_name: "Omar", date: "2026-03-01", notes: "friday demo" });
    await open();
    const search = page.getByPlaceholder("Search…");
    await search.fill("%_");
    await expect.poll(async () => rows().locator("span.font-semibold").allInnerTexts()).toEqual(["Dana"]);
    await search.fill("FRIDAY");
    await expect.poll(async () => rows().locator("span.font-semibold").allInnerTexts()).toEqual(["Dana", "Omar"]);

    // The list holds short columns only; the panel shows the notes the host keeps.
    await rows().first().click();
    await panel().getByText("Friday works.", { exact: false }).waitFor();
    expect(await panel().getByText("Second call.", { exact: false }).count()).toBe(1);

    await rows().nth(1).hover();
    await rows().nth(1).getByRole("button", { name: "Delete" }).click();
    await page.getByRole("dialog", { name: "Delete this interview?" }).getByRole("button", { name: "Delete" }).click();
    await expect.poll(async () => rows().locator("span.font-semibold").allInnerTexts()).toEqual(["Dana"]);
    expect(await page.getByText("1 recorded · 0 processed").count()).toBe(1);
    await search.fill("");
    await expect.poll(async () => rows().locator("span.font-semibold").allInnerTexts()).toEqual(["Dana"]);
  });

  it("a failed first load says why; Retry loads the list", async () => {
    await seed({ agent_name: "Dana" });
    const fault = "database error: disk I/O error";
    await whileFailing(page, "interviews_summaries", fault, () => open(), `Load failed: ${fault}`);
    expect(await rows().count()).toBe(0);
    await page.getByRole("button", { name: "Retry" }).click();
    await rows().first().waitFor();
    expect(await page.getByText("1 recorded · 0 processed").count()).toBe(1);
  });

  it("an empty log invites the first interview and Ctrl+N opens the dialog", async () => {
    await open();
    await page.getByText("No interviews yet").waitFor();
    expect(await page.getByText("Paste a transcript. AI extracts pains, tools, and quotes.").count()).toBe(1);
    await page.keyboard.press("Control+n");
    await page.getByRole("dialog", { name: "New interview" }).waitFor();
    expect(await page.evaluate(() => document.activeElement?.id)).toMatch(/agent_name$/);
  });
});

describe("dialog", () => {
  it("a blank name is refused and keeps the dialog; a new interview is created raw", async () => {
    await open();
    await page.getByRole("button", { name: "New interview" }).first().click();
    const dialog = page.getByRole("dialog", { name: "New interview" });
    expect(await dialog.getByText("Basics and transcript. Extract with AI after saving.").count()).toBe(1);
    await dialog.getByLabel("Transcript").fill("Line one\nLine two");
    await dialog.getByRole("button", { name: "Create" }).click();
    await toast("Agent name required").waitFor();
    expect(await dialog.getByLabel("Transcript").inputValue()).toBe("Line one\nLine two");

    await dialog.getByLabel("Agent name").fill("Dana");
    await dialog.getByLabel("Brokerage").fill("ACME");
    await dialog.getByLabel("Date").fill("2026-02-14");
    await dialog.getByLabel("Years experience").fill("7");
    await dialog.getByLabel("Notes").fill("warm lead");
    await dialog.getByRole("button", { name: "Create" }).click();
    await dialog.waitFor({ state: "detached" });
    await rows().first().waitFor();
    const [stored] = await h.invoke<Row[]>("interviews_list");
    expect(stored).toMatchObject({
      agent_name: "Dana",
      brokerage: "ACME",
      date: "2026-02-14",
      years_experience: 7,
      raw_transcript: "Line one\nLine two",
      notes: "warm lead",
      status: "raw",
    });
    expect(await page.getByTestId("status-saved").innerText()).toMatch(/^Saved interview · /);
  });

  it("a save the host refuses shows its text and keeps the dialog with what was typed", async () => {
    await open();
    await page.getByRole("button", { name: "New interview" }).first().click();
    const dialog = page.getByRole("dialog", { name: "New interview" });
    await dialog.getByLabel("Agent name").fill("Dana");
    await dialog.getByLabel("Transcript").fill("We re-type every listing.");
    await whileFailing(page, "interviews_upsert", "database error: database is locked", () =>
      dialog.getByRole("button", { name: "Create" }).click(),
    );
    expect(await dialog.getByLabel("Agent name").inputValue()).toBe("Dana");
    expect(await dialog.getByLabel("Transcript").inputValue()).toBe("We re-type every listing.");
    expect(await h.invoke<Row[]>("interviews_list")).toHaveLength(0);
    await dialog.getByRole("button", { name: "Create" }).click();
    await dialog.waitFor({ state: "detached" });
    expect(await h.invoke<Row[]>("interviews_list")).toMatchObject([{ agent_name: "Dana", raw_transcript: "We re-type every listing." }]);
  });

  it("editing the open interview saves all fields, empties years to null and refreshes the panel", async () => {
    await seed({ agent_name: "Dana", years_experience: 4, date: "2026-01-02", status: "processed", extracted_pains_json: '["x"]' });
    await open();
    await rows().first().click();
    await panel().getByRole("button", { name: "Edit" }).click();
    const dialog = page.getByRole("dialog", { name: "Edit interview" });
    expect(await dialog.getByLabel("Years experience").inputValue()).toBe("4");
    await dialog.getByLabel("Agent name").fill("Dana Lee");
    await dialog.getByLabel("Years experience").fill("");
    await dialog.getByRole("button", { name: "Save" }).click();
    await dialog.waitFor({ state: "detached" });
    await panel().getByRole("heading", { name: "Dana Lee" }).waitFor();
    const [stored] = await h.invoke<Row[]>("interviews_list");
    expect(stored).toMatchObject({ agent_name: "Dana Lee", years_experience: null, status: "processed", extracted_pains_json: '["x"]' });
  });
});

describe("side panel", () => {
  it("shows the transcript, the three lists, willingness to pay and notes; broken JSON shows nothing", async () => {
    const id = await seed({
      agent_name: "Dana",
      brokerage: "ACME",
      date: "2026-03-05",
      raw_transcript: "Q: tools?\nA: a spreadsheet",
      extracted_pains_json: '["Slow sync", 4, "Lost leads"]',
      tools_used_json: '["Sheets"]',
      notable_quotes_json: '["I hate re-typing"]',
      willingness_to_pay: 0,
      notes: "Met at\nthe meetup",
    });
    await seed({ agent_name: "Kim", date: "2026-03-01", extracted_pains_json: "{broken", willingness_to_pay: null });
    await open();
    await rows().first().click();
    const p = panel();
    // The panel opens with the full record, read from the host after the click.
    await p.getByRole("heading", { name: "Dana" }).waitFor();
    expect(await rows().first().getAttribute("aria-selected")).toBe("true");
    expect(await p.locator("pre").innerText()).toBe("Q: tools?\nA: a spreadsheet");
    expect(await p.getByRole("region", { name: "Extracted pains" }).locator("li").allInnerTexts()).toEqual(["Slow sync", "Lost leads"]);
    expect(await p.getByRole("region", { name: "Tools used" }).locator("li").allInnerTexts()).toEqual(["Sheets"]);
    expect(await p.getByRole("region", { name: "Notable quotes" }).locator("li").allInnerTexts()).toEqual(["\u201cI hate re-typing\u201d"]);
    expect(await p.getByTestId("willingness").innerText()).toBe("$0/mo");
    expect(await p.getByRole("region", { name: "Notes" }).innerText()).toContain("Met at\nthe meetup");
    expect(await p.getByRole("button", { name: "Extract with AI" }).count()).toBe(1);

    await rows().nth(1).click();
    await p.getByRole("heading", { name: "Kim" }).waitFor();
    expect(await p.getByText("(no transcript yet)").count()).toBe(1);
    expect(await p.getByRole("region", { name: "Extracted pains" }).count()).toBe(0);
    expect(await p.getByTestId("willingness").innerText()).toBe("—");
    expect(await rows().nth(1).locator("span.font-mono").innerText()).toBe("0");

    await p.getByRole("button", { name: "Close" }).click();
    await p.waitFor({ state: "detached" });
    expect(id).toBeTruthy();
  });

  it("delete asks first, closes the panel showing it and leaves its pains", async () => {
    const id = await seed({ agent_name: "Dana" });
    const painId = await h.invoke<string>("pains_upsert", { payload: { description: "Slow sync", frequency_count: 2, priority: 3 } });
    await h.invoke("pains_link_interview", { painId, interviewId: id });
    await open();
    await rows().first().click();
    await rows().first().hover();
    await rows().first().getByRole("button", { name: "Delete" }).click();
    const confirm = page.getByRole("dialog", { name: "Delete this interview?" });
    await confirm.getByRole("button", { name: "Cancel" }).click();
    expect(await h.invoke<Row[]>("interviews_list")).toHaveLength(1);

    await rows().first().hover();
    await rows().first().getByRole("button", { name: "Delete" }).click();
    await page.getByRole("dialog", { name: "Delete this interview?" }).getByRole("button", { name: "Delete" }).click();
    await page.getByText("No interviews yet").waitFor();
    expect(await panel().count()).toBe(0);
    expect(await h.invoke<Row[]>("interviews_list")).toHaveLength(0);
    expect(await pains()).toEqual([["Slow sync", 2, 1]]);
    expect(await page.getByTestId("status-saved").innerText()).toMatch(/^Saved delete · /);
  });
});

describe("extraction", () => {
  const reply = (body: string) => () => ({ text: `Here you go:\n${F}json\n${body}\n${F}\nDone.` });

  it("sends the prompt, writes the lists, merges pains ignoring case (also within the reply) and links them", async () => {
    await h.invoke("setting_set", { key: "profile_name", value: "Mira" });
    const existing = await h.invoke<string>("pains_upsert", { payload: { description: "slow mls sync", frequency_count: 2, priority: 3 } });
    const id = await seed({ agent_name: "Dana", brokerage: "ACME", date: "2026-03-05", raw_transcript: "We re-type every listing.", years_experience: 9 });
    ai.reply = reply(
      JSON.stringify({
        pains: ["Slow MLS sync", "Re-typing listings", "  ", "re-typing LISTINGS"],
        tools_used: ["Sheets", "Follow Up Boss"],
        willingness_to_pay: 49,
        notable_quotes: ["I re-type everything"],
        years_experience: 12,
      }),
    );
    await open();
    await rows().first().click();
    await panel().getByRole("button", { name: "Extract with AI" }).click();
    await toast("Extracted and linked").waitFor();
    await panel().getByRole("button", { name: "Re-extract" }).waitFor();
    expect(await panel().getByText("Pains auto-linked on extract").count()).toBe(1);

    expect(ai.requests).toHaveLength(1);
    const sent = ai.requests[0].body;
    expect(sent.system).toBe(
      "You are the in-app assistant for a solo founder's operating system.\n\nOperator: Mira\n\nBe direct, concrete, useful. No filler, no disclaimers.",
    );
    expect(sent.messages[0].content).toMatch(
      /^Extract structured data from this customer interview transcript\.\n\nAgent: Dana\nBrokerage: ACME\nDate: 2026-03-05\n\nTranscript:\nWe re-type every listing\.\n\nReply with ONLY a single JSON code block:\n```json\n/,
    );

    const stored = await h.invoke<Row>("interviews_get", { id });
    expect(stored).toMatchObject({
      status: "processed",
      extracted_pains_json: JSON.stringify(["Slow MLS sync", "Re-typing listings", "  ", "re-typing LISTINGS"]),
      tools_used_json: '["Sheets","Follow Up Boss"]',
      notable_quotes_json: '["I re-type everything"]',
      willingness_to_pay: 49,
      years_experience: 12,
    });
    expect(await pains()).toEqual([
      ["slow mls sync", 3, 1],
      ["Re-typing listings", 1, 1],
    ]);
    expect((await h.invoke<Row[]>("pains_interviews", { painId: existing })).map((i) => i.id)).toEqual([id]);
    expect(await panel().getByTestId("willingness").innerText()).toBe("$49/mo");
    expect(await rows().first().locator("[data-tone]").innerText()).toBe("processed");
    expect(await page.getByTestId("status-saved").innerText()).toMatch(/^Saved extracted · /);

    // A second extraction counts again and keeps one link.
    ai.reply = reply('{"pains": ["SLOW MLS SYNC"]}');
    await panel().getByRole("button", { name: "Re-extract" }).click();
    await expect.poll(pains).toEqual([
      ["slow mls sync", 4, 1],
      ["Re-typing listings", 1, 1],
    ]);
    // No years in the reply keeps the stored value.
    expect(await h.invoke<Row>("interviews_get", { id })).toMatchObject({ years_experience: 12, willingness_to_pay: null });
  });

  it("a reply without pains still marks the interview processed and links nothing", async () => {
    const id = await seed({ agent_name: "Dana", raw_transcript: "hello" });
    ai.reply = () => ({ text: '{"tools_used": ["Sheets"]}' });
    await open();
    await rows().first().click();
    await panel().getByRole("button", { name: "Extract with AI" }).click();
    await toast("Extracted and linked").waitFor();
    expect(await h.invoke<Row>("interviews_get", { id })).toMatchObject({ status: "processed", extracted_pains_json: "[]" });
    expect(await pains()).toEqual([]);
    expect(await panel().getByRole("region", { name: "Extracted pains" }).count()).toBe(0);
  });

  it.each([
    ["a blank transcript", { raw_transcript: "   " }, "key", "No transcript to process", 0],
    ["no key", { raw_transcript: "hi" }, "none", "Connect your Anthropic key in Settings first", 0],
    ["prose only", { raw_transcript: "hi" }, "prose", "AI returned unparseable output. Try again.", 1],
  ])("%s stops with its message and leaves the interview raw", async (_, over, mode, message, requests) => {
    const id = await seed({ agent_name: "Dana", ...over });
    if (mode === "none") await h.invoke("anthropic_key_set", { value: "" });
    ai.reply = () => ({ text: "Sorry, I can't help with that." });
    await open();
    await rows().first().click();
    await panel().getByRole("button", { name: "Extract with AI" }).click();
    await toast(message).waitFor();
    expect(ai.requests).toHaveLength(requests);
    expect(await h.invoke<Row>("interviews_get", { id })).toMatchObject({ status: "raw" });
    expect(await panel().getByRole("button", { name: "Extract with AI" }).isEnabled()).toBe(true);
  });

  it.each([
    ["after the reply is in", "after"],
    ["before the reply is in", "before"],
  ])("an edit saved while an extraction runs (%s) keeps both the edit and what the extraction wrote", async (_, when) => {
    const id = await seed({ agent_name: "Dana", raw_transcript: "We re-type listings.", years_experience: 4 });
    ai.reply = () => ({ text: JSON.stringify({ pains: ["Re-typing"], tools_used: ["Sheets"] }), delayMs: 1500 });
    await open();
    await rows().first().click();
    await panel().getByRole("button", { name: "Extract with AI" }).click();
    await panel().getByRole("button", { name: "Extracting…" }).waitFor();
    await panel().getByRole("button", { name: "Edit" }).click();
    const dialog = page.getByRole("dialog", { name: "Edit interview" });
    await dialog.getByLabel("Years experience").fill("6");
    await dialog.getByLabel("Notes").fill("Call back Friday");
    if (when === "after") await toast("Extracted and linked").waitFor();
    await dialog.getByRole("button", { name: "Save" }).click();
    await dialog.waitFor({ state: "detached" });
    if (when === "before") await toast("Extracted and linked").waitFor();
    await expect.poll(() => h.invoke<Row>("interviews_get", { id })).toMatchObject({
      status: "processed",
      extracted_pains_json: '["Re-typing"]',
      tools_used_json: '["Sheets"]',
      years_experience: 6,
      notes: "Call back Friday",
    });
    await panel().getByRole("region", { name: "Extracted pains" }).getByText("Re-typing").waitFor();
    expect(await panel().getByRole("region", { name: "Notes" }).innerText()).toContain("Call back Friday");
  });

  it("a write failing midway says why; what was written before it stays", async () => {
    const id = await seed({ agent_name: "Dana", raw_transcript: "hi" });
    ai.reply = () => ({ text: '{"pains": ["Slow sync"]}' });
    await open();
    await rows().first().click();
    await whileFailing(page, "pains_link_interview", "database error: database is locked", () =>
      panel().getByRole("button", { name: "Extract with AI" }).click(),
    );
    expect(await h.invoke<Row>("interviews_get", { id })).toMatchObject({ status: "processed", extracted_pains_json: '["Slow sync"]' });
    expect(await pains()).toEqual([["Slow sync", 1, 0]]);
    await panel().getByRole("button", { name: "Re-extract" }).waitFor();
    expect(await panel().getByRole("button", { name: "Re-extract" }).isEnabled()).toBe(true);
    expect(await panel().getByText("Pains auto-linked on extract").count()).toBe(0);
    expect(await toast("Extracted and linked").count()).toBe(0);
  });

  it("while one interview is extracted, another's extract button waits for it", async () => {
    await seed({ agent_name: "Dana", date: "2026-03-05", raw_transcript: "hi" });
    await seed({ agent_name: "Omar", date: "2026-03-01", raw_transcript: "hello" });
    ai.reply = () => ({ text: '{"pains": ["Slow sync"]}', delayMs: 1500 });
    await open();
    await rows().first().click();
    await panel().getByRole("button", { name: "Extract with AI" }).click();
    await panel().getByRole("button", { name: "Extracting…" }).waitFor();
    await rows().nth(1).click();
    await panel().getByRole("heading", { name: "Omar" }).waitFor();
    const extract = panel().getByRole("button", { name: "Extract with AI" });
    expect(await extract.isDisabled()).toBe(true);
    await toast("Extracted and linked").waitFor();
    await expect.poll(() => extract.isEnabled()).toBe(true);
    await extract.click();
    await panel().getByRole("button", { name: "Re-extract" }).waitFor();
    expect(ai.requests).toHaveLength(2);
    expect(await pains()).toEqual([["Slow sync", 2, 2]]);
  });

  it("shows Extracting… while the reply is pending", async () => {
    await seed({ agent_name: "Dana", raw_transcript: "hi" });
    ai.reply = () => ({ text: '{"pains": []}', delayMs: 700 });
    await open();
    await rows().first().click();
    await panel().getByRole("button", { name: "Extract with AI" }).click();
    const busy = panel().getByRole("button", { name: "Extracting…" });
    await busy.waitFor();
    expect(await busy.isDisabled()).toBe(true);
    await panel().getByRole("button", { name: "Re-extract" }).waitFor();
  });
});

describe("pains and jumps", () => {
  it("the pains panel lists counts and opens the interviews behind a pain", async () => {
    const a = await seed({ agent_name: "Dana", date: "2026-03-05" });
    const c = await seed({ agent_name: "Omar", date: "2026-03-01" });
    const p1 = await h.invoke<string>("pains_upsert", { payload: { description: "Slow sync", frequency_count: 3, priority: 3 } });
    await h.invoke<string>("pains_upsert", { payload: { description: "No mobile app", frequency_count: 1, priority: 3 } });
    await h.invoke("pains_link_interview", { painId: p1, interviewId: a });
    await h.invoke("pains_link_interview", { painId: p1, interviewId: c });
    await open();
    await page.getByRole("button", { name: /^Pains/ }).click();
    const list = page.getByTestId("pains-panel");
    const painRows = list.getByTestId("pain-row");
    await painRows.first().waitFor();
    expect((await painRows.allInnerTexts()).map((t) => t.replace(/\s+/g, " ").trim())).toEqual([
      "Slow sync ×3 2 interviews",
      "No mobile app ×1 0 interviews",
    ]);
    await painRows.first().getByRole("button", { expanded: false }).click();
    const linked = list.getByTestId("pain-interviews").locator("button");
    await linked.first().waitFor();
    expect((await linked.allInnerTexts()).map((t) => t.split("\n")[0])).toEqual(["Dana", "Omar"]);
    await linked.nth(1).click();
    await panel().getByRole("heading", { name: "Omar" }).waitFor();
  });

  it.each([
    ["an interview id opens that interview", "interview"],
    ["a pain id (palette hit) opens no interview", "pain"],
  ])("focus: %s", async (_, kind) => {
    const id = await seed({ agent_name: "Dana" });
    const painId = await h.invoke<string>("pains_upsert", { payload: { description: "Slow sync", frequency_count: 1, priority: 3 } });
    await open(`/interviews?focus=${kind === "interview" ? id : painId}`);
    await rows().first().waitFor();
    if (kind === "interview") {
      await panel().getByRole("heading", { name: "Dana" }).waitFor();
    } else {
      await page.getByTestId("pains-panel").waitFor();
      expect(await panel().count()).toBe(0);
      expect(await page.getByTestId("pain-row").first().getByRole("button").getAttribute("aria-expanded")).toBe("true");
    }
  });

  it.each([
    ["an interview", "Dana Lee"],
    ["a pain", "Slow sync"],
  ])("a second palette jump to %s already jumped to opens it again once closed", async (kind, text) => {
    await seed({ agent_name: "Dana Lee" });
    await h.invoke<string>("pains_upsert", { payload: { description: "Slow sync", frequency_count: 1, priority: 3 } });
    await open();
    await rows().first().waitFor();
    const shown = () => (kind === "a pain" ? page.getByTestId("pains-panel") : panel());
    for (let jump = 0; jump < 2; jump++) {
      await page.keyboard.press("Control+k");
      await page.getByPlaceholder("Search interviews, features, customers, decisions…").fill(text);
      await page.getByRole("dialog").getByText(text, { exact: true }).click();
      await shown().waitFor();
      await shown().getByRole("button", { name: "Close" }).click();
      await shown().waitFor({ state: "detached" });
    }
  });

  it("a palette search hit on a pain lands here without an open interview", async () => {
    await seed({ agent_name: "Dana" });
    await h.invoke<string>("pains_upsert", { payload: { description: "Slow sync", frequency_count: 1, priority: 3 } });
    await page.goto(h.url);
    await page.getByTestId("topbar").waitFor();
    await page.keyboard.press("Control+k");
    await page.getByPlaceholder("Search interviews, features, customers, decisions…").fill("slow sync");
    await page.getByText("Signal").first().click();
    await page.waitForURL(/\/interviews\?focus=/);
    await page.getByTestId("pains-panel").waitFor();
    expect(await panel().count()).toBe(0);
  });
});

describe("long list", () => {
  const COUNT = 150;
  // Newest first in host order, so record i is the i-th row.
  const seedMany = () =>
    Promise.all(
      Array.from({ length: COUNT }, (_, i) =>
        seed({ agent_name: `Agent ${i}`, date: new Date(Date.UTC(2026, 0, 1) - i * 86_400_000).toISOString().slice(0, 10) }),
      ),
    );
  const scroller = () => page.getByTestId("interviews-scroll");
  const scrollTo = (top: number) => scroller().evaluate((el, t) => void (el.scrollTop = t), top);
  /** Scrolls to `top` a few rows a frame, as a wheel does (a jump replaces every row at once). */
  const glideTo = (top: number) =>
    scroller().evaluate(async (el, t) => {
      while (Math.abs(el.scrollTop - t) > 1 && el.scrollTop + el.clientHeight < el.scrollHeight - 1) {
        el.scrollTop += Math.sign(t - el.scrollTop) * Math.min(130, Math.abs(t - el.scrollTop));
        await new Promise((r) => requestAnimationFrame(r));
      }
    }, top);
  /** The drawn rows top to bottom: place told to assistive tech, name, offset in the list, selection. */
  const drawn = () =>
    page.evaluate(() => {
      const list = document.querySelector("[role=rowgroup]")!.getBoundingClientRect();
      return [...document.querySelectorAll<HTMLElement>("[data-testid=interview-row]")]
        .map((r) => ({
          at: Number(r.getAttribute("aria-rowindex")) - 2,
          name: r.querySelector("span")!.textContent,
          top: Math.round(r.getBoundingClientRect().top - list.top),
          selected: r.getAttribute("aria-selected") === "true",
          focused: r.contains(document.activeElement),
        }))
        .sort((a, b) => a.top - b.top);
    });
  /**
   * Every drawn row shows the record of its place, at its place, and the rows run on without a gap
   * (but for the focused row, which stays drawn wherever the list is scrolled).
   */
  const expectRowsTrue = async () => {
    const shown = await drawn();
    expect(shown.length).toBeGreaterThan(5);
    for (const r of shown) expect(r).toMatchObject({ name: `Agent ${r.at}`, top: r.at * 44 });
    const run = shown.filter((r) => !r.focused);
    const skip = shown.find((r) => r.focused)?.at;
    run.forEach((r, k) => k > 0 && expect(r.at).toBe(run[k - 1].at + (run[k - 1].at + 1 === skip ? 2 : 1)));
    return run;
  };
  const focusedRow = () =>
    page.evaluate(() => {
      const el = document.activeElement as HTMLElement | null;
      const row = el?.closest("[data-testid=interview-row]");
      return row ? { name: row.querySelector("span")!.textContent, on: el === row ? "row" : el!.getAttribute("aria-label") } : null;
    });

  it("rows scrolled in take the elements of rows scrolled out, and each shows, selects and opens its own record", async () => {
    await seedMany();
    await open();
    await rows().first().waitFor();
    // Mark the elements drawn first: scrolling must reuse them, not make new ones.
    const first = await rows().evaluateAll((els) => els.map((el) => ((el as HTMLElement).dataset.mark = "first")).length);
    await rows().nth(2).click();
    await panel().getByRole("heading", { name: "Agent 2" }).waitFor();

    // A fast scroll down a frame at a time, then jumps; after each, every row is true to its record.
    await scroller().evaluate(async (el) => {
      for (let f = 0; f < 30; f++) {
        el.scrollTop += 150;
        await new Promise((r) => requestAnimationFrame(r));
      }
    });
    await expectRowsTrue();
    for (const top of [5200, 1000, 2400]) {
      await scrollTo(top);
      await expect.poll(async () => (await drawn()).some((r) => r.top >= top && r.top < top + 44)).toBe(true);
      const shown = await expectRowsTrue();
      // Only the row of the open interview is selected, and it is not drawn here.
      expect(shown.filter((r) => r.selected)).toEqual([]);
    }
    expect(await page.locator("[data-mark=first]").count()).toBe(first);

    // A reused element opens the record it shows now.
    const row = rows().filter({ hasText: "Agent 60" });
    await row.click();
    await panel().getByRole("heading", { name: "Agent 60" }).waitFor();
    expect(await row.getAttribute("aria-selected")).toBe("true");
    // Back at the top, the element that showed the selected row before shows another record, unselected.
    await scrollTo(0);
    await expect.poll(async () => (await drawn())[0]?.at).toBe(0);
    expect((await expectRowsTrue()).filter((r) => r.selected)).toEqual([]);
    await scrollTo(60 * 44 - 100);
    await expect.poll(async () => (await drawn()).filter((r) => r.selected).map((r) => r.name)).toEqual(["Agent 60"]);
  });

  it("the focused row keeps its record scrolled away and back; Tab and Enter follow the rows in shown order", async () => {
    await seedMany();
    await open();
    await rows().first().waitFor();
    await rows().filter({ hasText: "Agent 3" }).first().focus();

    // Far away the focused row stays drawn with its record, so the focus is not lost or handed on.
    await scrollTo(COUNT * 44);
    await expect.poll(async () => (await drawn()).at(-1)?.at).toBe(COUNT - 1);
    expect(await focusedRow()).toEqual({ name: "Agent 3", on: "row" });
    await scrollTo(0);
    await expect.poll(async () => (await drawn())[0]?.at).toBe(0);
    expect(await focusedRow()).toEqual({ name: "Agent 3", on: "row" });
    await expectRowsTrue();

    // After a scroll the elements stand in document order by slot, not by row; Tab still goes row by
    // row. Start where the row after in document order is not the next row.
    await glideTo(2000);
    const k = await page.evaluate(() => {
      const at = [...document.querySelectorAll("[data-testid=interview-row]")].map((r) => Number(r.getAttribute("aria-rowindex")) - 2);
      return at.find((a, j) => j + 1 < at.length && at[j + 1] !== a + 1 && at.includes(a + 1) && at.includes(a + 2)) ?? -1;
    });
    expect(k).toBeGreaterThan(0);
    await rows().filter({ hasText: `Agent ${k}` }).focus();
    const steps: [string, { name: string; on: string }][] = [
      ["Tab", { name: `Agent ${k}`, on: "Delete" }],
      ["Tab", { name: `Agent ${k + 1}`, on: "row" }],
      ["Tab", { name: `Agent ${k + 1}`, on: "Delete" }],
      ["Tab", { name: `Agent ${k + 2}`, on: "row" }],
      ["Shift+Tab", { name: `Agent ${k + 1}`, on: "Delete" }],
      ["Shift+Tab", { name: `Agent ${k + 1}`, on: "row" }],
      ["Shift+Tab", { name: `Agent ${k}`, on: "Delete" }],
    ];
    for (const [key, want] of steps) {
      await page.keyboard.press(key);
      expect(await focusedRow(), `${key} to ${want.name}`).toEqual(want);
    }
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Enter");
    await panel().getByRole("heading", { name: `Agent ${k}` }).waitFor();

    // Past the last row Tab leaves the list instead of going round it.
    await glideTo(COUNT * 44);
    const last = rows().filter({ hasText: `Agent ${COUNT - 1}` });
    await last.waitFor();
    await last.getByRole("button", { name: "Delete" }).focus();
    await page.keyboard.press("Tab");
    expect(await focusedRow()).toBeNull();
    expect(await page.evaluate(() => !!document.activeElement?.closest("[role=rowgroup]"))).toBe(false);
  });
});
