// The build-log page against the harness and the AI stand-in: saving today's entry on blur, the
// streak and heatmap, the history, structuring (good and badly shaped replies) and entries
// written just after midnight in zones east and west of UTC.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { delayCommand, failCommand } from "./hostFaults";
import { openBrowser, startAiStandIn, startHarness, type AiStandIn, type Browser, type Harness } from "./support";

const KEY = "sk-ant-test-0123456789abcdefghij";

let ai: AiStandIn;
let h: Harness;
let b: Browser;
let page: Page;

type Stored = { id: string; date: string; raw_content: string | null; structured_content_json: string | null };

beforeAll(async () => {
  ai = await startAiStandIn();
  h = await startHarness({ anthropicUrl: ai.url });
  await h.invoke("anthropic_key_set", { value: KEY });
  b = await openBrowser();
  page = b.page;
});

afterAll(async () => {
  await b?.close();
  await h?.invoke("anthropic_key_set", { value: "" }).catch(() => {});
  await h?.stop();
  await ai?.close();
});

beforeEach(async () => {
  await h.invoke("db_reset");
  ai.requests.length = 0;
});

async function open() {
  await page.goto(new URL("/build-log", h.url).toString());
  await page.getByRole("heading", { name: "Build log", level: 1 }).waitFor();
  await field().waitFor();
}

/** The browser's local calendar day, `n` days back. */
const localDay = (n = 0) =>
  page.evaluate((back) => {
    const d = new Date();
    d.setDate(d.getDate() - back);
    return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
  }, n);

const field = () => page.getByRole("textbox", { name: "Today's entry" });
const stored = () => h.invoke<Stored[]>("build_logs_list");
const subtitle = () => page.locator("header p").first().innerText();
const cells = () => page.getByRole("group", { name: "Last 84 days" }).getByRole("img");
const savedLabel = () => page.getByTestId("status-saved").innerText();

async function seed(date: string, raw_content: string | null, structured?: unknown) {
  const payload: Record<string, unknown> = { date, raw_content };
  if (structured !== undefined) payload.structured_content_json = typeof structured === "string" ? structured : JSON.stringify(structured);
  await h.invoke("build_logs_upsert", { payload });
}

describe("build log", () => {
  it("leaving the field saves today's entry, even unchanged, and announces it", async () => {
    await open();
    await page.getByPlaceholder("What did you ship today?").waitFor();
    expect(await subtitle()).toBe("0 entries · streak 0 days");
    await page.getByText("No history yet.").waitFor();

    await field().focus();
    await page.getByText("Autosaves on blur").click();
    await page.waitForFunction(() => document.querySelector("[data-testid=status-saved]")?.textContent?.includes("build log"));
    const today = await localDay();
    expect(await stored()).toMatchObject([{ date: today, raw_content: "" }]);
    // An empty entry marks the heatmap but does not count for the streak.
    await page.waitForFunction(() => document.querySelectorAll("[data-marked]").length === 1);
    expect(await cells().last().getAttribute("aria-label")).toBe(`${today} · logged`);
    expect(await subtitle()).toBe("1 entries · streak 0 days");

    await field().fill("Shipped the importer.\nFixed two bugs.");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.waitForFunction(() => document.querySelector("header p")?.textContent === "1 entries · streak 1 days");
    expect((await stored())[0].raw_content).toBe("Shipped the importer.\nFixed two bugs.");
    expect(await savedLabel()).toMatch(/^Saved build log · /);
  });

  it("the streak runs back over written days and stops at a gap; clearing today drops it to 0", async () => {
    const [d0, d1, d2, d4] = await Promise.all([localDay(0), localDay(1), localDay(2), localDay(4)]);
    await seed(d0, "today");
    await seed(d1, "yesterday");
    await seed(d2, "the day before");
    await seed(d4, "after a missed day");
    await open();
    expect(await subtitle()).toBe("4 entries · streak 3 days");
    const labels = await cells().evaluateAll((els) => els.map((e) => [e.getAttribute("aria-label"), (e as HTMLElement).style.background]));
    expect(labels).toHaveLength(84);
    expect(labels[83][0]).toBe(`${d0} · logged`);
    expect(labels[83][1]).toContain("80%");
    expect(labels[82][1]).toContain("76%");
    expect(labels[81][0]).toBe(`${d2} · logged`);
    expect(labels[80][0]).toBe(await localDay(3));
    expect(labels[80][1]).toContain("var(--border)");

    // 7 rows × 12 columns, filled column by column from the top: cell 6 ends the first column,
    // cell 7 starts the second, today sits bottom right.
    const boxes = await cells().evaluateAll((els) => els.map((e) => e.getBoundingClientRect().toJSON() as DOMRect));
    const xs = [...new Set(boxes.map((r) => r.x))];
    const ys = [...new Set(boxes.map((r) => r.y))];
    expect([xs.length, ys.length]).toEqual([12, 7]);
    expect(boxes.map((r) => [xs.indexOf(r.x), ys.indexOf(r.y)])).toEqual(
      boxes.map((_, i) => [Math.floor(i / 7), i % 7]),
    );
    expect(boxes[83].x).toBe(Math.max(...xs));
    expect(boxes[83].y).toBe(Math.max(...ys));
    expect(boxes[0].y).toBe(Math.min(...ys));

    // Hovering a cell names its day, and whether it was logged.
    await cells().nth(81).hover();
    expect(await page.getByRole("tooltip").innerText()).toBe(`${d2} · logged`);
    // The open hint sits over the cell above; move away first.
    await page.mouse.move(0, 0, { steps: 4 });
    await page.mouse.move(2, 2);
    await page.getByRole("tooltip").waitFor({ state: "detached" });
    await cells().nth(80).hover();
    await page.getByRole("tooltip").filter({ hasText: await localDay(3) }).waitFor();
    expect(await page.getByRole("tooltip").innerText()).toBe(await localDay(3));

    await field().fill("");
    await field().blur();
    await page.waitForFunction(() => document.querySelector("header p")?.textContent === "4 entries · streak 0 days");
    expect(await cells().last().getAttribute("aria-label")).toBe(`${d0} · logged`);
  });

  it("a failed first load shows the host's text, and a retry keeps what was typed meanwhile", async () => {
    await seed(await localDay(0), "stored text");
    await seed(await localDay(1), "yesterday");
    const restoreList = await failCommand(page, "build_logs_list", "database error: disk I/O error");
    const restoreSave = await failCommand(page, "build_logs_upsert", "database error: disk I/O error");
    await open();
    await page.getByText("Load failed: database error: disk I/O error").waitFor();
    await page.locator("[data-sonner-toast]", { hasText: "database error: disk I/O error" }).first().waitFor();
    await field().fill("typed while it failed");
    await restoreList();
    // Leaving the field for Retry saves (and fails again); the list comes back under the typed text.
    await page.getByRole("button", { name: "Retry" }).click();
    await page.getByTestId("history-row").first().waitFor();
    expect(await page.getByText("Load failed").count()).toBe(0);
    expect(await field().inputValue()).toBe("typed while it failed");
    await restoreSave();
    expect((await stored()).find((l) => l.raw_content === "stored text")).toBeTruthy();
  });

  it("history lists earlier days with an 80-character preview and opens rows", async () => {
    const long = "a".repeat(80) + "TAIL" + "b".repeat(116);
    await seed(await localDay(0), "today's text");
    await seed(await localDay(1), long);
    await seed(await localDay(3), "");
    await open();
    const history = page.getByTestId("history-row");
    await history.nth(1).waitFor();
    expect(await history.count()).toBe(2);
    await page.getByText("2 entries", { exact: true }).waitFor();
    const first = history.nth(0);
    expect(await first.innerText()).toContain("a".repeat(80));
    expect(await first.innerText()).not.toContain("TAIL");
    expect(await history.nth(1).innerText()).toContain("empty");

    await first.getByRole("button").click();
    await history.nth(1).getByRole("button").click();
    expect(await first.innerText()).toContain("TAIL");
    expect(await history.nth(1).innerText()).toContain("(empty)");
    await first.getByRole("button").click();
    expect(await first.getByRole("button").getAttribute("aria-expanded")).toBe("false");
    expect(await first.innerText()).not.toContain("TAIL");
  });

  it("in a long history an opened day pushes the days below down, and closing it gives the room back", async () => {
    // Past 80 entries the list draws only the rows near the view; closed rows are never measured.
    const days = await page.evaluate(() =>
      Array.from({ length: 100 }, (_, k) => {
        const d = new Date();
        d.setDate(d.getDate() - k - 1);
        return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
      }),
    );
    for (const [k, day] of days.entries()) await seed(day, `Day ${k + 1}\nsecond line\nthird line`);
    await open();
    const history = page.getByTestId("history-row");
    await history.nth(5).waitFor();
    expect(await history.count()).toBeLessThan(100);
    const box = (i: number) => history.nth(i).evaluate((el) => el.getBoundingClientRect().toJSON() as DOMRect);
    const gap = async () => (await box(3)).top - (await box(2)).top;
    expect(await gap()).toBe(36);

    await history.nth(2).getByRole("button").click();
    await history.nth(2).locator("p").waitFor();
    // Below the opened text: no overlap, and no hole beyond the text's own bottom margin.
    const below = async () => (await box(3)).top - (await box(2)).bottom;
    await expect.poll(below).toBeGreaterThanOrEqual(0);
    expect(await below()).toBeLessThanOrEqual(8);
    expect(await gap()).toBeGreaterThan(36 + 40);

    await history.nth(2).getByRole("button").click();
    await expect.poll(gap).toBe(36);
    expect(await history.nth(2).locator("p").count()).toBe(0);
  });

  it("leaving the field again while a save is still running saves the newer text too", async () => {
    await open();
    const restore = await delayCommand(page, "build_logs_upsert", 700);
    await field().fill("first");
    await page.getByText("Autosaves on blur").click();
    await page.getByRole("button", { name: "Saving…" }).waitFor();
    await field().fill("first, and then more");
    await page.getByText("Autosaves on blur").click();
    await restore();
    await expect.poll(async () => (await stored())[0]?.raw_content, { timeout: 10_000 }).toBe("first, and then more");
    await page.getByRole("button", { name: "Save", exact: true }).waitFor();
    expect(await field().inputValue()).toBe("first, and then more");
  });

  it("a failed save shows the host's text and keeps the typed text", async () => {
    await open();
    const restore = await failCommand(page, "build_logs_upsert", "database error: disk I/O error");
    await field().fill("Important notes");
    await field().blur();
    await page.getByText("database error: disk I/O error").waitFor();
    expect(await field().inputValue()).toBe("Important notes");
    await restore();
    expect(await stored()).toEqual([]);
  });

  describe("structuring", () => {
    it("asks for a blank-free text first", async () => {
      await open();
      await field().fill("   ");
      await page.getByRole("button", { name: "Structure with AI" }).click();
      await page.getByText("Write something first").waitFor();
      expect(ai.requests).toHaveLength(0);
    });

    it("sends the entry, stores the normalised summary and shows it", async () => {
      await seed(await localDay(0), "old text");
      ai.reply = () => ({
        text:
          "```json\n" +
          JSON.stringify({
            completed: ["Importer", { feature: "export" }],
            decisions: ["Go annual"],
            blockers: "none really",
            tweetable: ["Shipped it"],
            extra: ["dropped"],
          }) +
          "\n```",
        delayMs: 300,
      });
      await open();
      expect(await field().inputValue()).toBe("old text");
      await field().fill("Built the importer  ");
      await page.getByRole("button", { name: "Structure with AI" }).click();
      await page.getByRole("button", { name: "Structuring…" }).waitFor();
      await page.getByText("Structured", { exact: true }).waitFor();

      const prompt = ai.requests.at(-1)!.body.messages[0].content;
      expect(prompt).toContain(`Date: ${await localDay()}\n\nEntry:\nBuilt the importer  \n`);
      const [row] = await stored();
      expect(row.raw_content).toBe("Built the importer  ");
      expect(JSON.parse(row.structured_content_json!)).toEqual({
        completed: ["Importer", '{"feature":"export"}'],
        decisions: ["Go annual"],
        blockers: [],
        tweetable: ["Shipped it"],
        tomorrow_focus: [],
      });
      const panel = page.getByTestId("structured");
      expect(await panel.locator("[data-group=completed] li").allInnerTexts()).toEqual(["Importer", '{"feature":"export"}']);
      expect(await panel.locator("[data-group=blockers] li").allInnerTexts()).toEqual(["—"]);
      expect(await savedLabel()).toMatch(/^Saved structured · /);

      // A later plain save keeps the summary.
      await field().fill("Built the importer, and more");
      await field().blur();
      await page.waitForFunction(() => document.querySelector("[data-testid=status-saved]")?.textContent?.includes("build log"));
      expect((await stored())[0].structured_content_json).toBe(row.structured_content_json);
    });

    it.each([
      ["no JSON", "Sorry, I can't do that.", "AI returned unparseable output. Try again."],
      ["a list instead of a summary", '```json\n["Shipped the importer"]\n```', "AI reply holds no build-log summary"],
      ["an object without the five lists", '{"summary": "Shipped the importer", "blockers": "none"}', "AI reply holds no build-log summary"],
    ])("a reply with %s leaves the entry unchanged with an error toast", async (_name, reply, error) => {
      const today = await localDay();
      await seed(today, "before", { completed: ["kept"] });
      ai.reply = () => ({ text: reply });
      await open();
      await field().fill("after");
      await page.getByRole("button", { name: "Structure with AI" }).focus();
      // Blur saves the text; the failed structuring must not touch the stored summary.
      await page.waitForFunction(() => document.querySelector("[data-testid=status-saved]")?.textContent?.includes("build log"));
      await page.getByRole("button", { name: "Structure with AI" }).click();
      await page.getByText(error).waitFor();
      expect(ai.requests).toHaveLength(1);
      const [row] = await stored();
      expect(JSON.parse(row.structured_content_json!)).toEqual({ completed: ["kept"] });
      expect(await page.getByTestId("structured").locator("[data-group=completed] li").allInnerTexts()).toEqual(["kept"]);
    });

    it("a stored summary that is not JSON is simply not shown", async () => {
      await seed(await localDay(), "text", "{broken");
      await open();
      expect(await page.getByTestId("structured").count()).toBe(0);
    });
  });

  // Last in the file: the fake clock stays installed on this browser context.
  describe("just after midnight", () => {
    beforeAll(async () => {
      await page.clock.install({ time: new Date("2025-06-01T12:00:00Z") });
    });

    it.each([
      // Ahead of UTC, just after local midnight: UTC is still on the day before.
      ["Asia/Tokyo", "2025-06-10T15:05:00Z", "2025-06-11", "2025-06-10"],
      ["America/Los_Angeles", "2025-06-11T07:05:00Z", "2025-06-11", "2025-06-10"],
      // Behind UTC, late in the evening: UTC is already on the next day.
      ["America/Los_Angeles", "2025-06-11T06:55:00Z", "2025-06-10", "2025-06-09"],
    ])("in %s at %s an entry counts for the local day", async (zone, instant, localDate, yesterday) => {
      const cdp = await b.context.newCDPSession(page);
      await cdp.send("Emulation.setTimezoneOverride", { timezoneId: zone });
      await page.clock.setSystemTime(new Date(instant));
      await seed(yesterday, "yesterday's work");
      await open();
      await page.getByText(localDate).first().waitFor();
      await field().fill("Shipped around midnight");
      await field().blur();
      await page.waitForFunction(() => document.querySelector("header p")?.textContent === "2 entries · streak 2 days");
      expect((await stored()).map((l) => l.date)).toEqual([localDate, yesterday]);
      expect(await cells().last().getAttribute("aria-label")).toBe(`${localDate} · logged`);
      await cdp.detach();
    });
  });
});
