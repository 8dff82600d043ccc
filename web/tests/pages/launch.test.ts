// The launch page against the harness and the AI stand-in: the autosaved strategy (also when the
// page is left at once), the content calendar with AI ideas, and the checklist.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { failCommand, toasts } from "./hostFaults";
import { startAiSuite, type AiStandIn, type AiSuite, type Harness } from "./support";

let suite: AiSuite;
let ai: AiStandIn;
let h: Harness;
let page: Page;

type Content = { id: string; date: string | null; platform: string; title: string; status: string; link: string | null; notes: string | null };
type Task = { id: string; category: string; task: string; status: string; order_index: number };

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

async function open(tab?: string) {
  await page.goto(new URL("/launch", h.url).toString());
  await page.getByRole("heading", { name: "Launch plan", level: 1 }).waitFor();
  if (tab) await page.getByRole("tab", { name: tab }).click();
}

const strategy = () => h.invoke<string | null>("setting_get", { key: "launch_strategy" });
const editor = () => page.getByRole("textbox", { name: "Launch strategy" });
const content = () => h.invoke<Content[]>("content_list");
const tasks = () => h.invoke<Task[]>("launch_tasks_list");
const dialog = () => page.getByRole("dialog");
const rows = () => page.getByTestId("content-row");

/** The local day `offset` days from today, as the page computes it. */
const localDay = (offset = 0) =>
  page.evaluate((o) => {
    const d = new Date();
    d.setDate(d.getDate() + o);
    return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
  }, offset);

async function until<T>(read: () => Promise<T>, ok: (v: T) => boolean): Promise<T> {
  for (;;) {
    const v = await read();
    if (ok(v)) return v;
    await new Promise((r) => setTimeout(r, 50));
  }
}

describe("strategy", () => {
  it("starts from the default text and stores the whole text after typing", async () => {
    await open();
    await editor().waitFor();
    const initial = await editor().inputValue();
    expect(initial.startsWith("# Launch strategy\n\n## Positioning\n")).toBe(true);
    expect(initial.endsWith("- Shift to retention & paid marketing once 10 paying customers")).toBe(true);
    await page.getByText("Edits save automatically.").waitFor();
    expect(await strategy()).toBeNull();

    await editor().focus();
    await page.keyboard.press("Control+End");
    await page.keyboard.type("!");
    expect(await until(strategy, (v) => v !== null)).toBe(initial + "!");
    await page.waitForFunction(() => document.querySelector("[data-testid=status-saved]")?.textContent?.includes("strategy"));
  });

  it("keeps a stored empty text empty", async () => {
    await h.invoke("setting_set", { key: "launch_strategy", value: "" });
    await open();
    await editor().waitFor();
    expect(await editor().inputValue()).toBe("");
  });

  it.each([
    {
      how: "another page",
      leave: async () => {
        await page.getByTestId("sidebar").getByRole("link", { name: "Decisions", exact: true }).click();
        await page.waitForURL("**/decisions");
      },
      back: () => open(),
    },
    {
      how: "another tab",
      leave: () => page.getByRole("tab", { name: "Checklist" }).click(),
      back: () => page.getByRole("tab", { name: "Strategy" }).click(),
    },
  ])("leaving for $how right after typing keeps the text", async ({ leave, back }) => {
    await h.invoke("setting_set", { key: "launch_strategy", value: "Plan" });
    await open();
    await editor().focus();
    await page.keyboard.press("Control+End");
    // Typed and left in one go, well inside the pause that merges keystrokes.
    await page.keyboard.type(" A");
    await leave();
    expect(await until(strategy, (v) => v === "Plan A")).toBe("Plan A");
    await back();
    await editor().waitFor();
    expect(await editor().inputValue()).toBe("Plan A");
  });
});

describe("content calendar", () => {
  it("starts a new entry from today's defaults and refuses a blank title", async () => {
    await open("Content calendar");
    await page.getByText("No entries yet").waitFor();
    await page.getByRole("button", { name: "New entry" }).click();
    await dialog().getByRole("heading", { name: "New content item" }).waitFor();
    expect(await page.evaluate(() => document.activeElement?.id)).toBe("content-title");
    expect(await dialog().getByLabel("Date").inputValue()).toBe(await localDay());
    expect(await dialog().getByLabel("Platform").innerText()).toBe("twitter");
    expect(await dialog().getByLabel("Status").innerText()).toBe("idea");
    expect(await dialog().getByLabel("Link").getAttribute("placeholder")).toBe("https://…");

    await dialog().getByLabel("Title").fill("  ");
    await dialog().getByRole("button", { name: "Save" }).click();
    await page.getByText("Title required").waitFor();
    expect(await content()).toEqual([]);
  });

  it("saves the chosen platform, status, date, link and notes", async () => {
    await open("Content calendar");
    await page.getByRole("button", { name: "New entry" }).click();
    await dialog().getByLabel("Title").fill("Launch teaser");
    await dialog().getByLabel("Platform").click();
    await page.getByRole("option", { name: "youtube" }).click();
    await dialog().getByLabel("Status").click();
    await page.getByRole("option", { name: "scheduled" }).click();
    await dialog().getByLabel("Date").fill("2025-06-03");
    await dialog().getByLabel("Link").fill("https://example.test/v");
    await dialog().getByLabel("Notes").fill("Two minutes.\nNo music.");
    await dialog().getByRole("button", { name: "Save" }).click();
    await dialog().waitFor({ state: "detached" });

    expect(await content()).toMatchObject([
      { date: "2025-06-03", platform: "youtube", title: "Launch teaser", status: "scheduled", link: "https://example.test/v", notes: "Two minutes.\nNo music." },
    ]);
    expect(await rows().count()).toBe(1);
    expect(await rows().first().innerText()).toMatch(/Jun 3, 2025\s+youtube\s+Launch teaser\s+scheduled/);
    expect(await page.getByTestId("status-saved").innerText()).toMatch(/^Saved content · /);
  });

  it("shows the link button only with a link and deletes one after confirming", async () => {
    await h.invoke("content_upsert", { payload: { date: "2025-06-03", platform: "youtube", title: "Teaser", status: "published", link: "https://example.test/v" } });
    await h.invoke("content_upsert", { payload: { date: null, platform: "linkedin", title: "Undated", status: "drafted" } });
    await open("Content calendar");
    await rows().nth(1).waitFor();
    expect(await rows().filter({ hasText: "Teaser" }).getByRole("button", { name: "Open link" }).count()).toBe(1);
    expect(await rows().filter({ hasText: "Undated" }).getByRole("button", { name: "Open link" }).count()).toBe(0);

    await rows().filter({ hasText: "Teaser" }).getByRole("button", { name: "Delete" }).click();
    await dialog().getByRole("heading", { name: "Delete content item?" }).waitFor();
    await dialog().getByRole("button", { name: "Delete" }).click();
    await rows().filter({ hasText: "Teaser" }).waitFor({ state: "detached" });
    expect((await content()).map((c) => c.title)).toEqual(["Undated"]);
  });

  it("a failed save keeps the dialog and what was typed", async () => {
    await open("Content calendar");
    await page.getByRole("button", { name: "New entry" }).click();
    await dialog().getByLabel("Title").fill("Keep me");
    const restore = await failCommand(page, "content_upsert", "database error: disk I/O error");
    await dialog().getByRole("button", { name: "Save" }).click();
    await page.getByText("database error: disk I/O error").waitFor();
    expect(await dialog().getByLabel("Title").inputValue()).toBe("Keep me");
    await restore();
    expect(await content()).toEqual([]);
  });

  it("asks for ideas from this week's log only, reviews them and adds all without dates", async () => {
    await h.invoke("build_logs_upsert", { payload: { date: await localDay(0), raw_content: "Shipped CSV import" } });
    await h.invoke("build_logs_upsert", { payload: { date: await localDay(-8), raw_content: "Old work" } });
    ai.reply = () => ({
      text: "```json\n" + JSON.stringify({ tweets: ["One", "Two", "Three"], youtube: { title: "Import deep dive", angle: "How parsing works" } }) + "\n```",
      delayMs: 200,
    });
    await open("Content calendar");
    await page.getByText("No entries yet").waitFor();
    await page.getByRole("button", { name: "Generate ideas" }).click();
    await page.getByRole("button", { name: "Generating…" }).waitFor();
    await dialog().getByRole("heading", { name: "Review ideas" }).waitFor();

    const prompt = ai.requests.at(-1)!.body.messages[0].content;
    expect(prompt).toContain(`## ${await localDay(0)}\nShipped CSV import`);
    expect(prompt).not.toContain("Old work");
    const ideas = dialog().getByTestId("idea");
    const shown = (await ideas.allInnerTexts()).map((t) => t.split(/\n+/));
    expect(shown).toEqual([["tweet", "One"], ["tweet", "Two"], ["tweet", "Three"], ["youtube", "Import deep dive", "How parsing works"]]);

    await dialog().getByRole("button", { name: "Add all" }).click();
    await page.getByText("4 ideas added").waitFor();
    await dialog().waitFor({ state: "detached" });
    const stored = await content();
    expect(stored.map(({ date, platform, status, title, notes }) => ({ date, platform, status, title, notes })).sort((a, b) => a.title.localeCompare(b.title))).toEqual([
      { date: null, platform: "youtube", status: "idea", title: "Import deep dive", notes: "How parsing works" },
      { date: null, platform: "twitter", status: "idea", title: "One", notes: null },
      { date: null, platform: "twitter", status: "idea", title: "Three", notes: null },
      { date: null, platform: "twitter", status: "idea", title: "Two", notes: null },
    ]);
    expect(await rows().count()).toBe(4);
    await page.getByRole("button", { name: "Generate ideas" }).waitFor();
  });

  it("without entries this week the request says so; Discard adds nothing; a failure is a toast", async () => {
    ai.reply = () => ({ text: '```json\n{"tweets": ["Solo"], "youtube": {"title": "T", "angle": "A"}}\n```' });
    await open("Content calendar");
    await page.getByRole("button", { name: "Generate ideas" }).click();
    await dialog().getByRole("heading", { name: "Review ideas" }).waitFor();
    expect(ai.requests.at(-1)!.body.messages[0].content).toContain("(no entries this week)");
    await dialog().getByRole("button", { name: "Discard" }).click();
    await dialog().waitFor({ state: "detached" });
    expect(await content()).toEqual([]);

    ai.reply = () => ({ text: '```json\n{"ideas": []}\n```' });
    await page.getByRole("button", { name: "Generate ideas" }).click();
    await page.getByText("AI reply has no tweets list or video idea").waitFor();
    await page.getByRole("button", { name: "Generate ideas" }).waitFor();
    expect(await dialog().count()).toBe(0);
  });
});

describe("checklist", () => {
  it("adds to the chosen category at its end, toggles and deletes", async () => {
    for (const [i, t] of ["Book venue", "Write post"].entries())
      await h.invoke("launch_tasks_upsert", { payload: { category: "launch-week", task: t, status: "todo", order_index: i } });
    await open("Checklist");
    const column = (name: string) => page.getByRole("region", { name });
    await column("Launch Week").getByText("Write post").waitFor();
    expect(await column("Pre Launch").innerText()).toContain("Empty");
    expect(await column("Launch Week").innerText()).toContain("0/2");

    await page.getByRole("combobox", { name: "Category" }).click();
    await page.getByRole("option", { name: "Launch Week" }).click();
    await page.getByPlaceholder("Add task…").fill("  Tweet the link ");
    await page.keyboard.press("Enter");
    await column("Launch Week").getByText("Tweet the link").waitFor();
    expect(await page.getByPlaceholder("Add task…").inputValue()).toBe("");
    const added = (await tasks()).find((t) => t.task === "  Tweet the link ");
    expect(added).toMatchObject({ category: "launch-week", status: "todo", order_index: 2 });

    // The chosen category stays; a blank text adds nothing.
    await page.getByPlaceholder("Add task…").fill("   ");
    await page.getByRole("button", { name: "Add", exact: true }).click();
    await page.getByPlaceholder("Add task…").fill("Thank everyone");
    await page.getByRole("button", { name: "Add", exact: true }).click();
    await column("Launch Week").getByText("Thank everyone").waitFor();
    expect((await tasks()).length).toBe(4);

    await column("Launch Week").getByRole("checkbox", { name: "Book venue" }).click();
    await page.waitForFunction(() => document.querySelector("[aria-checked=true]") !== null);
    expect((await tasks()).find((t) => t.task === "Book venue")?.status).toBe("done");
    expect(await column("Launch Week").innerText()).toContain("1/4");
    await column("Launch Week").getByRole("checkbox", { name: "Book venue" }).click();
    await page.waitForFunction(() => document.querySelector("[aria-checked=true]") === null);
    expect((await tasks()).find((t) => t.task === "Book venue")?.status).toBe("todo");

    const row = column("Launch Week").getByTestId("task").filter({ hasText: "Write post" });
    await row.hover();
    await row.getByRole("button", { name: "Delete task" }).click();
    await row.waitFor({ state: "detached" });
    expect((await tasks()).map((t) => t.task)).not.toContain("Write post");
    expect(await toasts(page)).toEqual([]);
  });
});
