// The decisions page against the harness: recording, tags and their column, search, editing,
// a failed save keeping the dialog, and deleting after confirmation.
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { failCommand, toasts } from "./hostFaults";
import { usePageSuite, type Browser, type Harness } from "./support";

let h: Harness;
let b: Browser;
let page: Page;

type Stored = { id: string; date: string; summary: string; reasoning: string | null; tags_json: string | null };

usePageSuite((s) => ({ h, b, page } = s), { resetEach: true });

async function open() {
  await page.goto(new URL("/decisions", h.url).toString());
  await page.getByRole("heading", { name: "Decisions", level: 1 }).waitFor();
}

const stored = () => h.invoke<Stored[]>("decisions_list");
const dialog = () => page.getByRole("dialog");
const cards = () => page.getByTestId("decision");
const tagColumn = () => page.getByRole("navigation", { name: "Tags" }).getByRole("button");

async function seed(...rows: Partial<Stored>[]) {
  for (const r of rows) await h.invoke("decisions_upsert", { payload: { date: "2025-03-05", ...r } });
}

/**
 * Each shown card, top to bottom, its box against what it holds and where the next one starts: `spill`
 * is content past the box, `blank` room left under the content, `gap` the distance to the next card's
 * top. (A long journal reuses card elements, so document order is not shown order.)
 */
const cardFits = () =>
  cards().evaluateAll((all) => {
    const els = all.sort((a, b) => a.getBoundingClientRect().top - b.getBoundingClientRect().top);
    return els.map((el, i) => {
      const box = el.getBoundingClientRect();
      const text = el.firstElementChild!.getBoundingClientRect();
      const actions = el.lastElementChild!.getBoundingClientRect();
      const pad = parseFloat(getComputedStyle(el).paddingBottom) + parseFloat(getComputedStyle(el).borderBottomWidth);
      const next = els[i + 1]?.getBoundingClientRect();
      return {
        summary: el.querySelector("h3")!.textContent,
        spill: el.scrollHeight - el.clientHeight,
        blank: Math.round(box.bottom - pad - Math.max(text.bottom, actions.bottom)),
        gap: next ? Math.round(next.top - box.bottom) : null,
      };
    });
  });

describe("decisions", () => {
  it("starts empty, records a decision with tags through the dialog and lists it", async () => {
    await open();
    await page.getByText("No decisions yet").waitFor();
    await page.getByText("Record the why behind your big choices. Your future self will thank you.").waitFor();
    expect(await page.getByText("0 recorded").count()).toBe(1);

    await page.getByRole("button", { name: /Record decision/ }).click();
    await dialog().getByRole("heading", { name: "New decision" }).waitFor();
    // The summary takes the focus first; the date starts at today.
    expect(await page.evaluate(() => document.activeElement?.id)).toBe("decision-summary");
    const today = await page.evaluate(() => {
      const d = new Date();
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
    });
    expect(await dialog().getByLabel("Date").inputValue()).toBe(today);

    // A blank summary is refused and nothing is written.
    await dialog().getByLabel("Summary").fill("   ");
    await dialog().getByRole("button", { name: "Record" }).click();
    await page.getByText("Summary required").waitFor();
    expect(await dialog().isVisible()).toBe(true);
    expect(await stored()).toEqual([]);

    await dialog().getByLabel("Summary").fill("Charge annually only");
    await dialog().getByLabel("Reasoning").fill("Cash up front.\nLess churn to chase.");
    await dialog().getByLabel("Tags (comma-separated)").fill("pricing, , Pricing , pricing");
    await dialog().getByRole("button", { name: "Record" }).click();
    await dialog().waitFor({ state: "detached" });

    const [row] = await stored();
    expect(row).toMatchObject({
      date: today,
      summary: "Charge annually only",
      reasoning: "Cash up front.\nLess churn to chase.",
      tags_json: '["pricing","Pricing","pricing"]',
    });
    expect(await cards().count()).toBe(1);
    expect(await cards().first().innerText()).toContain("Cash up front.\nLess churn to chase.");
    expect(await tagColumn().allInnerTexts()).toEqual(["All (1)", "Pricing", "pricing"]);
    expect(await page.getByText("1 recorded").count()).toBe(1);
    expect(await page.getByTestId("status-saved").innerText()).toMatch(/^Saved decision · /);
  });

  it("Ctrl+N opens a new decision and Enter records it", async () => {
    await open();
    await page.getByText("No decisions yet").waitFor();
    await page.keyboard.press("Control+n");
    await dialog().getByRole("heading", { name: "New decision" }).waitFor();
    await page.keyboard.type("Hire a contractor");
    await page.keyboard.press("Enter");
    await dialog().waitFor({ state: "detached" });
    expect((await stored()).map((d) => d.summary)).toEqual(["Hire a contractor"]);
  });

  it("filters by tag and by text in summary or reasoning", async () => {
    await seed(
      { summary: "Raise prices", reasoning: "Margins are thin", tags_json: '["pricing"]' },
      { date: "2025-04-01", summary: "Kill the free tier", reasoning: "Churn from free users", tags_json: '["pricing","growth"]' },
      { date: "2025-02-01", summary: "Move to Postgres", reasoning: null, tags_json: "not json" },
    );
    await open();
    await cards().first().waitFor();
    // Host order: newest date first; unreadable tags still list the decision.
    expect(await cards().locator("h3").allInnerTexts()).toEqual(["Kill the free tier", "Raise prices", "Move to Postgres"]);
    expect(await tagColumn().allInnerTexts()).toEqual(["All (3)", "growth", "pricing"]);
    expect(await cards().nth(2).innerText()).toContain("Feb 1, 2025");

    const search = page.getByRole("searchbox", { name: "Search decisions" });
    await search.fill("churn");
    expect(await cards().locator("h3").allInnerTexts()).toEqual(["Kill the free tier"]);

    await search.fill("");
    await tagColumn().filter({ hasText: "pricing" }).click();
    expect(await cards().locator("h3").allInnerTexts()).toEqual(["Kill the free tier", "Raise prices"]);
    await search.fill("postgres");
    await page.getByText("No matches").waitFor();
    await page.getByText("Try clearing filters.").waitFor();

    await tagColumn().filter({ hasText: "All" }).click();
    expect(await cards().locator("h3").allInnerTexts()).toEqual(["Move to Postgres"]);
  });

  it("edits with the tags joined; a cleared date is stored empty and shows a dash", async () => {
    await seed({ summary: "Ship weekly", reasoning: "Momentum", tags_json: '["process","cadence"]' });
    await open();
    await cards().first().getByRole("button", { name: "Edit" }).click();
    await dialog().getByRole("heading", { name: "Edit decision" }).waitFor();
    expect(await dialog().getByLabel("Tags (comma-separated)").inputValue()).toBe("process, cadence");
    expect(await dialog().getByLabel("Date").inputValue()).toBe("2025-03-05");

    await dialog().getByLabel("Date").fill("");
    await dialog().getByLabel("Tags (comma-separated)").fill("process");
    await dialog().getByRole("button", { name: "Save" }).click();
    await dialog().waitFor({ state: "detached" });

    const [row] = await stored();
    expect(row).toMatchObject({ date: "", summary: "Ship weekly", tags_json: '["process"]' });
    expect(await cards().first().locator("span.font-mono").innerText()).toBe("—");
    // The tag nobody carries any more has left the column.
    expect(await tagColumn().allInnerTexts()).toEqual(["All (1)", "process"]);
  });

  it("Ctrl+Enter, like Record, stops at a half-typed date instead of saving it empty", async () => {
    await open();
    await page.getByRole("button", { name: "New decision" }).click();
    await dialog().getByLabel("Summary").fill("Date me");
    const date = dialog().getByLabel("Date");
    await date.fill("");
    await date.pressSequentially("03");
    expect(await date.evaluate((i: HTMLInputElement) => [i.value, i.validity.badInput])).toEqual(["", true]);
    await dialog().getByLabel("Reasoning").press("Control+Enter");
    // Still open: the date can be finished and the decision recorded once, with it.
    await date.fill("2025-03-05");
    await dialog().getByLabel("Reasoning").press("Control+Enter");
    await dialog().waitFor({ state: "detached" });
    expect(await stored()).toMatchObject([{ summary: "Date me", date: "2025-03-05" }]);
  });

  it("a failed save shows the host's text and keeps what was typed", async () => {
    await open();
    await page.getByRole("button", { name: "New decision" }).click();
    await dialog().getByLabel("Summary").fill("Go to market in March");
    await dialog().getByLabel("Tags (comma-separated)").fill("launch");
    const restore = await failCommand(page, "decisions_upsert", "database error: disk I/O error");
    await dialog().getByRole("button", { name: "Record" }).click();
    await page.getByText("database error: disk I/O error").waitFor();
    expect(await dialog().getByLabel("Summary").inputValue()).toBe("Go to market in March");
    expect(await dialog().getByLabel("Tags (comma-separated)").inputValue()).toBe("launch");
    await restore();
    await dialog().getByRole("button", { name: "Record" }).click();
    await dialog().waitFor({ state: "detached" });
    expect((await stored()).map((d) => d.summary)).toEqual(["Go to market in March"]);
  });

  it("deletes only after the confirmation", async () => {
    await seed({ summary: "Keep me" }, { summary: "Drop me", tags_json: '["temp"]' });
    await open();
    await cards().nth(1).waitFor();
    const card = cards().filter({ hasText: "Drop me" });

    await card.getByRole("button", { name: "Delete" }).click();
    await dialog().getByRole("heading", { name: "Delete decision?" }).waitFor();
    await dialog().getByRole("button", { name: "Cancel" }).click();
    expect((await stored()).length).toBe(2);

    await card.getByRole("button", { name: "Delete" }).click();
    await dialog().getByRole("button", { name: "Delete" }).click();
    await dialog().waitFor({ state: "detached" });
    expect((await stored()).map((d) => d.summary)).toEqual(["Keep me"]);
    expect(await cards().locator("h3").allInnerTexts()).toEqual(["Keep me"]);
    expect(await tagColumn().allInnerTexts()).toEqual(["All (1)"]);
    expect(await toasts(page)).not.toContain("Error");
  });

  it("a chosen tag that no decision carries any more lets go of its filter for good", async () => {
    await seed({ summary: "Keep me" }, { summary: "Drop me", tags_json: '["temp"]' });
    await open();
    await cards().nth(1).waitFor();
    const pressed = () => tagColumn().evaluateAll((els) => els.filter((e) => e.getAttribute("aria-pressed") === "true").map((e) => e.textContent));
    expect(await pressed()).toEqual(["All (2)"]);
    await tagColumn().filter({ hasText: "temp" }).click();
    expect(await pressed()).toEqual(["temp"]);
    expect(await cards().locator("h3").allInnerTexts()).toEqual(["Drop me"]);

    await cards().first().getByRole("button", { name: "Delete" }).click();
    await dialog().getByRole("button", { name: "Delete" }).click();
    await dialog().waitFor({ state: "detached" });
    await expect.poll(pressed).toEqual(["All (1)"]);
    expect(await cards().locator("h3").allInnerTexts()).toEqual(["Keep me"]);

    // The tag comes back on a new decision: the list stays unfiltered.
    await page.getByRole("button", { name: "New decision" }).click();
    await dialog().getByLabel("Summary").fill("Temp again");
    await dialog().getByLabel("Tags (comma-separated)").fill("temp");
    await dialog().getByRole("button", { name: "Record" }).click();
    await dialog().waitFor({ state: "detached" });
    await expect.poll(() => cards().count()).toBe(2);
    expect(await pressed()).toEqual(["All (2)"]);
  });

  it("a failed first load shows the host's text with Retry", async () => {
    await seed({ summary: "Listed after the retry" });
    const restore = await failCommand(page, "decisions_list", "database error: disk I/O error");
    await open();
    await page.getByText("Load failed: database error: disk I/O error").waitFor();
    await restore();
    await page.getByRole("button", { name: "Retry" }).click();
    await cards().first().waitFor();
    expect(await cards().locator("h3").allInnerTexts()).toEqual(["Listed after the retry"]);
    expect(await page.getByText("1 recorded").count()).toBe(1);
  });

  it("clamps a long reasoning in its card and keeps the whole of it readable and searchable", async () => {
    const long = Array.from({ length: 12 }, (_, i) => `Line ${i + 1} of why we moved, with enough words to wrap.`).join("\n");
    const tags = Array.from({ length: 30 }, (_, i) => `tag-${i}`);
    await seed(
      { date: "2025-03-07", summary: "Long why", reasoning: long, tags_json: JSON.stringify(tags) },
      { date: "2025-03-06", summary: "Short why", reasoning: "Cheaper.", tags_json: "[]" },
      { date: "2025-03-05", summary: "No why", reasoning: null, tags_json: '["ops"]' },
    );
    await open();
    await cards().nth(2).waitFor();

    // Every card is exactly as tall as what it shows: nothing spills, nothing is left blank.
    for (const fit of await cardFits()) expect(fit, fit.summary!).toMatchObject({ spill: 0, blank: 0 });

    const reasoning = cards().first().locator("p");
    expect(await reasoning.getAttribute("title")).toBe(long);
    expect(await reasoning.textContent()).toBe(long);
    const drawn = await reasoning.evaluate((p) => ({ shown: p.clientHeight, whole: p.scrollHeight, line: parseFloat(getComputedStyle(p).lineHeight) }));
    expect(drawn.shown).toBe(2 * drawn.line);
    expect(drawn.whole).toBeGreaterThan(drawn.shown);
    // Tags past the card's one row are cut, and named in its tooltip.
    expect(await cards().first().locator("[title^='tag-0']").getAttribute("title")).toBe(tags.join(", "));

    // Opened in place, the card shows all of it and every tag, and closes back to the clamp.
    expect(await cards().nth(1).getByRole("button", { name: "Show more" }).count()).toBe(0);
    const more = cards().first().getByRole("button", { name: "Show more" });
    expect(await more.getAttribute("aria-expanded")).toBe("false");
    await more.click();
    const less = cards().first().getByRole("button", { name: "Show less" });
    expect(await less.getAttribute("aria-expanded")).toBe("true");
    const whole = await reasoning.evaluate((p) => ({ shown: p.clientHeight, whole: p.scrollHeight, line: parseFloat(getComputedStyle(p).lineHeight) }));
    expect(whole.shown).toBe(whole.whole);
    expect(whole.shown).toBeGreaterThanOrEqual(12 * whole.line);
    const lastTag = await cards().first().getByText("tag-29", { exact: true }).boundingBox();
    const openCard = await cards().first().boundingBox();
    expect(lastTag!.y + lastTag!.height).toBeLessThanOrEqual(openCard!.y + openCard!.height);
    for (const fit of await cardFits()) expect(fit, fit.summary!).toMatchObject({ spill: 0, blank: 0, gap: fit.gap === null ? null : 10 });
    await less.click();
    expect(await reasoning.evaluate((p) => p.clientHeight)).toBe(2 * drawn.line);
    for (const fit of await cardFits()) expect(fit, fit.summary!).toMatchObject({ spill: 0, blank: 0, gap: fit.gap === null ? null : 10 });

    await page.getByRole("searchbox", { name: "Search decisions" }).fill("line 12 of why");
    expect(await cards().locator("h3").allInnerTexts()).toEqual(["Long why"]);
    await cards().first().getByRole("button", { name: "Edit" }).click();
    expect(await dialog().getByLabel("Reasoning").inputValue()).toBe(long);
  });

  // 120 decisions of four shapes, newest first: D0 is the first card, D119 the last.
  const seedJournal = () => {
    const shapes = [
      { reasoning: null, tags_json: null },
      { reasoning: "Short.", tags_json: '["a"]' },
      { reasoning: "A reason that runs well past one line of text.\nAnd a second line.", tags_json: null },
      { reasoning: "Word ".repeat(200), tags_json: '["a","b","c"]' },
    ];
    return Promise.all(
      Array.from({ length: 120 }, (_, i) =>
        h.invoke("decisions_upsert", {
          payload: { date: `2024-${String(12 - Math.floor(i / 28)).padStart(2, "0")}-${String(28 - (i % 28)).padStart(2, "0")}`, summary: `D${i}`, ...shapes[i % 4] },
        }),
      ),
    );
  };

  it("places the cards of a long, windowed journal edge to edge from the first to the last", async () => {
    await seedJournal();
    await open();
    await cards().first().waitFor();
    const check = async () => {
      for (const fit of await cardFits()) expect(fit, fit.summary!).toMatchObject({ spill: 0, blank: 0, gap: fit.gap === null ? null : 10 });
    };
    await check();
    // A card opened in place is measured, and the cards below it move down to make room.
    await cards().filter({ hasText: "D3" }).first().getByRole("button", { name: "Show more" }).click();
    await cards().filter({ hasText: "D3" }).first().getByRole("button", { name: "Show less" }).waitFor();
    await expect.poll(async () => (await cardFits()).find((f) => f.summary === "D3")?.blank).toBe(0);
    await check();
    // The far end: the oldest card is drawn where the list's height says it is. (The focus leaves the
    // opened card first: a focused card stays drawn wherever the list is scrolled.)
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await cards().first().evaluate((el) => {
      let s: Element | null = el;
      while (s && !/auto|scroll/.test(getComputedStyle(s).overflowY)) s = s.parentElement;
      s!.scrollTop = s!.scrollHeight;
    });
    await cards().filter({ hasText: "D119" }).waitFor();
    await check();
    const list = await page.getByRole("list").last().boundingBox();
    const last = await cards().filter({ hasText: "D119" }).boundingBox();
    expect(Math.round(list!.y + list!.height - (last!.y + last!.height))).toBe(10);
  });

  it("a scrolled journal hands card elements on, and each card shows, sizes and acts on its own decision", async () => {
    await seedJournal();
    await open();
    await cards().first().waitFor();
    const scroller = () =>
      cards().first().evaluateHandle((el) => {
        let s: Element | null = el;
        while (s && !/auto|scroll/.test(getComputedStyle(s).overflowY)) s = s.parentElement;
        return s as HTMLElement;
      });
    // A few cards a frame, as a wheel scrolls (a jump would replace every card at once).
    const glide = async (by: number) =>
      (await scroller()).evaluate(async (el, d) => {
        for (let moved = 0; Math.abs(moved) < Math.abs(d); moved += Math.sign(d) * 90) {
          el.scrollTop += Math.sign(d) * 90;
          await new Promise((r) => requestAnimationFrame(r));
        }
      }, by);
    const marked = await cards().evaluateAll((els) => els.map((el) => ((el as HTMLElement).dataset.mark = "first")).length);
    const expectTrue = async () => {
      const fits = await cardFits();
      for (const fit of fits) expect(fit, fit.summary!).toMatchObject({ spill: 0, blank: 0, gap: fit.gap === null ? null : 10 });
      const at = fits.map((f) => Number(f.summary!.slice(1)));
      expect(at).toEqual(at.map((_, k) => at[0] + k));
    };

    await glide(6000);
    await expectTrue();
    // The cards now on screen are the elements drawn first, showing other decisions.
    expect(await page.locator("[data-mark=first]").count()).toBe(marked);
    const shown = (await cardFits()).map((f) => f.summary!);
    const pick = shown.find((s, k) => k > 0 && Number(s.slice(1)) % 4 === 3)!;
    const card = cards().filter({ has: page.getByRole("heading", { name: pick, exact: true }) });

    // Opening a reused card opens that decision; the button keeps the focus, and the cards below make room.
    await card.getByRole("button", { name: "Show more" }).click();
    await card.getByRole("button", { name: "Show less" }).waitFor();
    expect(await page.evaluate(() => document.activeElement?.closest("[data-testid=decision]")?.querySelector("h3")?.textContent)).toBe(pick);
    await expect.poll(async () => (await cardFits()).find((f) => f.summary === pick)?.blank).toBe(0);
    await expectTrue();
    // Scrolled away and back, it is still that decision, still open; the others fit their own text.
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await glide(5000);
    await expectTrue();
    await glide(-5000);
    await card.getByRole("button", { name: "Show less" }).waitFor();
    await expectTrue();

    await card.getByRole("button", { name: "Edit" }).click();
    expect(await dialog().getByLabel("Summary").inputValue()).toBe(pick);
  });

  it("text selected in a card stays while the card is shown and is dropped, not carried over, once the card scrolls out", async () => {
    await seedJournal();
    await open();
    await cards().first().waitFor();
    const reasoning = cards().filter({ has: page.getByRole("heading", { name: "D2", exact: true }) }).locator("p");
    await reasoning.evaluate((p) => {
      const range = document.createRange();
      range.selectNodeContents(p);
      document.getSelection()!.removeAllRanges();
      document.getSelection()!.addRange(range);
    });
    const selected = () => page.evaluate(() => document.getSelection()!.toString());
    const want = "A reason that runs well past one line of text.\nAnd a second line.";
    await expect.poll(selected).toBe(want);
    const scroll = (by: number) =>
      reasoning.evaluate(async (el, d) => {
        let s: Element | null = el;
        while (s && !/auto|scroll/.test(getComputedStyle(s).overflowY)) s = s.parentElement;
        for (let moved = 0; moved < Math.abs(d); moved += 90) {
          s!.scrollTop += Math.sign(d) * 90;
          await new Promise((r) => requestAnimationFrame(r));
        }
      }, by);
    await scroll(180);
    expect(await selected()).toBe(want);
    // Far enough for its element to show other decisions: a copy now must not take their text.
    await scroll(4000);
    expect(await selected()).toBe("");
  });
});
