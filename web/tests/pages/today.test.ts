// The Today dashboard against the harness: numbers, focus list, "What's next", the briefing and the refresh.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { CDPSession, Page } from "playwright-core";
import { whileFailing } from "./hostFaults";
import { startAiSuite, toastWith, type AiStandIn, type AiSuite, type Harness } from "./support";

// 10:00 in Los Angeles on a Tuesday; the page runs on a clock that starts here.
const T0 = new Date("2026-03-10T17:00:00.000Z");
const MIN = 60_000;

let ai: AiStandIn;
let h: Harness;
let suite: AiSuite;
let page: Page;
let cdp: CDPSession;

type Focus = { id: string; task: string; completed: number; order_index: number };

beforeAll(async () => {
  suite = await startAiSuite();
  ({ ai, h, page } = suite);
  cdp = await suite.b.context.newCDPSession(page);
  await cdp.send("Emulation.setTimezoneOverride", { timezoneId: "America/Los_Angeles" });
  await page.clock.install({ time: T0 });
});

afterAll(async () => {
  await suite?.stop();
});

beforeEach(async () => {
  await suite.reset();
  await page.clock.setSystemTime(T0);
});

async function open() {
  await page.goto(h.url);
  await page.getByTestId("topbar").waitFor();
  await page.getByRole("heading", { level: 1 }).waitFor();
}

const browserToday = () => page.evaluate(() => new Date().toLocaleDateString("en-CA"));
const focusRows = (date: string) => h.invoke<Focus[]>("focus_list", { date });

describe("header and numbers", () => {
  it("greets by profile name and shows the pipeline numbers linking to their pages", async () => {
    await h.invoke("setting_set", { key: "profile_name", value: "Mira" });
    const customers = [
      { name: "A", stage: "waitlist" },
      { name: "B", stage: "waitlist" },
      { name: "C", stage: "trial" },
      { name: "D", stage: "paying", mrr: 49.5 },
      { name: "E", stage: "paying", mrr: 1200 },
    ];
    for (const c of customers) await h.invoke("customers_upsert", { payload: c });
    await open();
    // The profile arrives from the host after the first paint: wait for the greeting, don't sample it.
    await page.getByRole("heading", { level: 1, name: "Good morning, Mira", exact: true }).waitFor();
    await page.getByText("Tuesday, March 10").waitFor();
    const stat = (id: string) => page.getByTestId(`stat-${id}`);
    await stat("paying").getByText("2").waitFor();
    expect(await stat("waitlist").innerText()).toContain("2");
    expect(await stat("trial").innerText()).toContain("1");
    expect(await stat("mrr").innerText()).toContain("$1,250");
    expect(await stat("waitlist").getAttribute("href")).toBe("/customers?stage=waitlist");
    expect(await stat("mrr").getAttribute("href")).toBe("/results");
    await stat("trial").click();
    await page.waitForURL(/\/customers\?stage=trial$/);
  });

  it("without a profile name uses the system user name; empty cards show their empty texts", async () => {
    const user = await h.invoke<string>("system_username").catch(() => "");
    await open();
    expect(await page.getByRole("heading", { level: 1 }).innerText()).toBe(`Good morning, ${user || "friend"}`);
    await page.getByText("Write up to 3 things to ship today.").waitFor();
    expect(await page.getByText("Nothing scheduled. Plan deep work in Schedule.").count()).toBe(1);
    expect(await page.getByText("No activity yet. Start with an interview or build log.").count()).toBe(1);
    expect(await page.getByText("Nothing yet. Generate a briefing to see today in one screen.").count()).toBe(1);
    expect(await page.getByRole("progressbar").count()).toBe(0);
  });
});

describe("first load", () => {
  it("a failed first load says why and leaves the cards on zeros and empty states", async () => {
    await h.invoke("customers_upsert", { payload: { name: "Ada", stage: "paying", mrr: 49 } });
    const fault = "database error: disk I/O error";
    await whileFailing(page, "stats_summary", fault, open, `Load failed: ${fault}`);
    await page.getByText("Write up to 3 things to ship today.").waitFor();
    for (const id of ["waitlist", "trial", "paying"]) expect(await page.getByTestId(`stat-${id}`).innerText()).toContain("0");
    expect(await page.getByTestId("stat-mrr").innerText()).toContain("$0");
    expect(await page.getByText("No activity yet. Start with an interview or build log.").count()).toBe(1);
    expect(await page.getByText("Nothing scheduled. Plan deep work in Schedule.").count()).toBe(1);
  });
});

describe("recent activity", () => {
  it("lists the newest records with their kind, title and date, each linking to its page", async () => {
    await h.invoke("interviews_upsert", { payload: { agent_name: "Dana Lee", status: "raw" } });
    await h.invoke("build_logs_upsert", { payload: { date: "2026-03-09", raw_content: "Parser." } });
    await h.invoke("decisions_upsert", { payload: { date: "2026-03-10", summary: "Go with SQLite" } });
    const stamps = (await h.invoke<{ created_at: string }[]>("recent_activity", { limit: 5 })).map((a) => a.created_at);
    await open();
    const list = page.getByTestId("activity-list");
    await list.waitFor();
    const shown = await list.locator("a").evaluateAll((links) =>
      links.map((a) => [a.getAttribute("href"), ...(a as HTMLElement).innerText.split("\n").map((s) => s.trim()).filter(Boolean)]),
    );
    const dates = await page.evaluate((s) => s.map((t) => new Date(t).toLocaleDateString()), stamps);
    expect(shown).toEqual([
      ["/decisions", "Decision", "Go with SQLite", dates[0]],
      ["/build-log", "Build log", "2026-03-09", dates[1]],
      ["/interviews", "Interview", "Dana Lee", dates[2]],
    ]);
    await list.getByRole("link", { name: /Dana Lee/ }).click();
    await page.waitForURL(/\/interviews$/);
  });
});

describe("today's focus", () => {
  it("adds up to three items, then hides the input; deleting one brings it back", async () => {
    await open();
    const input = page.getByPlaceholder("Add focus…");
    for (const task of ["  Ship importer  ", "Call Dana", "Fix sync"]) {
      await input.fill(task);
      await input.press("Enter");
      await page.getByText(task.trim(), { exact: true }).waitFor();
    }
    await input.waitFor({ state: "detached" });
    const date = await browserToday();
    expect((await focusRows(date)).map((f) => [f.task, f.completed, f.order_index])).toEqual([
      ["Ship importer", 0, 0],
      ["Call Dana", 0, 1],
      ["Fix sync", 0, 2],
    ]);
    expect(await page.getByTestId("focus-counter").innerText()).toBe("0/3");

    await page.getByRole("checkbox", { name: "toggle" }).first().click();
    await page.getByTestId("focus-counter").getByText("1/3").waitFor();
    expect(await page.getByRole("progressbar").getAttribute("aria-valuenow")).toBe("33");
    expect((await focusRows(date))[0].completed).toBe(1);
    expect(await page.getByTestId("status-saved").innerText()).toMatch(/^Saved focus · /);

    await page.getByText("Fix sync").hover();
    await page.getByRole("button", { name: "delete" }).nth(2).click();
    await page.getByPlaceholder("Add focus…").waitFor();
    expect((await focusRows(date)).map((f) => f.task)).toEqual(["Ship importer", "Call Dana"]);
    expect(await page.getByTestId("focus-counter").innerText()).toBe("1/2");
    expect(await page.getByRole("progressbar").getAttribute("aria-valuenow")).toBe("50");
  });

  it("a blank entry adds nothing; a task can move up by button and down by Alt+Down", async () => {
    const date = await browserToday();
    for (const [i, task] of ["One", "Two", "Three"].entries()) {
      await h.invoke("focus_upsert", { payload: { date, task, completed: 0, order_index: i } });
    }
    await open();
    await page.getByText("Three").hover();
    await page.getByRole("button", { name: "move up" }).nth(2).click();
    await page.waitForFunction(() => document.querySelector("[data-testid=focus-list] li:nth-child(2)")?.textContent?.includes("Three"));
    expect((await focusRows(date)).map((f) => [f.task, f.order_index])).toEqual([
      ["One", 0],
      ["Three", 1],
      ["Two", 2],
    ]);
    await page.getByRole("checkbox", { name: "toggle" }).first().focus();
    await page.keyboard.press("Alt+ArrowDown");
    await page.waitForFunction(() => document.querySelector("[data-testid=focus-list] li:nth-child(1)")?.textContent?.includes("Three"));
    expect((await focusRows(date)).map((f) => f.task)).toEqual(["Three", "One", "Two"]);

    await page.getByRole("button", { name: "delete" }).first().click();
    const input = page.getByPlaceholder("Add focus…");
    await input.fill("   ");
    await input.press("Enter");
    await page.waitForTimeout(300);
    expect(await focusRows(date)).toHaveLength(2);
  });

  it("Enter pressed twice while the first add is on its way adds the task once", async () => {
    await open();
    const input = page.getByPlaceholder("Add focus…");
    await input.fill("Ship importer");
    await input.press("Enter");
    await input.press("Enter");
    await page.getByText("Ship importer", { exact: true }).waitFor();
    await page.waitForTimeout(300);
    expect((await focusRows(await browserToday())).map((f) => f.task)).toEqual(["Ship importer"]);
    expect(await input.inputValue()).toBe("");
  });

  it.each([
    ["adding", "focus_upsert"],
    ["ticking", "focus_upsert"],
    ["deleting", "focus_delete"],
  ])("a failed write while %s shows the host's text and keeps the list and the typed text", async (action, cmd) => {
    const date = await browserToday();
    await h.invoke("focus_upsert", { payload: { date, task: "Call Dana", completed: 0, order_index: 0 } });
    await open();
    await page.getByText("Call Dana").waitFor();
    const input = page.getByPlaceholder("Add focus…");
    await whileFailing(page, cmd, "database error: attempt to write a readonly database", async () => {
      if (action === "adding") {
        await input.fill("Fix sync");
        await input.press("Enter");
      } else if (action === "ticking") {
        await page.getByRole("checkbox", { name: "toggle" }).click();
      } else {
        await page.getByText("Call Dana").hover();
        await page.getByRole("button", { name: "delete" }).click();
      }
    });
    expect(await focusRows(date)).toMatchObject([{ task: "Call Dana", completed: 0 }]);
    expect(await page.getByTestId("focus-list").locator("li").allInnerTexts()).toEqual(["Call Dana"]);
    expect(await page.getByRole("checkbox", { name: "toggle" }).getAttribute("aria-checked")).toBe("false");
    if (action === "adding") expect(await input.inputValue()).toBe("Fix sync");
  });

  it("Ctrl+N puts the keyboard focus into the focus input", async () => {
    await open();
    await page.locator("body").click({ position: { x: 600, y: 400 } });
    await page.keyboard.press("Control+n");
    expect(await page.evaluate(() => document.activeElement?.getAttribute("placeholder"))).toBe("Add focus…");
  });

  it("another day's items stay on their day, and the 30-second refresh picks up new ones", async () => {
    const date = await browserToday();
    await h.invoke("focus_upsert", { payload: { date: "2026-03-09", task: "Yesterday's task", completed: 0, order_index: 0 } });
    await open();
    await page.getByText("Write up to 3 things to ship today.").waitFor();
    await h.invoke("focus_upsert", { payload: { date, task: "Added elsewhere", completed: 0, order_index: 0 } });
    await page.clock.runFor(31_000);
    await page.getByText("Added elsewhere").waitFor();
    expect(await page.getByText("Yesterday's task").count()).toBe(0);
  });

  it("a refresh that finds nothing new leaves the page untouched", async () => {
    const date = await browserToday();
    await h.invoke("focus_upsert", { payload: { date, task: "Ship the invoice export", completed: 0, order_index: 0 } });
    await h.invoke("customers_upsert", { payload: { name: "Ada", stage: "paying", mrr: 49.5 } });
    await open();
    await page.getByText("Ship the invoice export").waitFor();
    await page.getByTestId("stat-paying").getByText("1").waitFor();
    await page.evaluate(() => {
      const w = window as unknown as { pageMutations: number };
      w.pageMutations = 0;
      new MutationObserver((records) => (w.pageMutations += records.length)).observe(document.querySelector("main")!, {
        subtree: true,
        childList: true,
        characterData: true,
        attributes: true,
      });
    });
    await page.clock.runFor(31_000);
    // The refresh ran (its answer is in) and changed nothing on the page.
    await h.invoke("focus_upsert", { payload: { date, task: "Added after the quiet refresh", completed: 0, order_index: 1 } });
    expect(await page.evaluate(() => (window as unknown as { pageMutations: number }).pageMutations)).toBe(0);
    await page.clock.runFor(30_000);
    await page.getByText("Added after the quiet refresh").waitFor();
  });
});

describe("what's next", () => {
  it("lists events from ten minutes ago to the end of today, and tomorrow's bedtime", async () => {
    const now = await page.evaluate(() => Date.now());
    const iso = (ms: number) => new Date(ms).toISOString();
    const events = [
      { title: "Standup", start_iso: iso(now - 9 * MIN), kind: "meeting", color: "#ff8800" },
      { title: "Missed sync", start_iso: iso(now - 11 * MIN) },
      { title: "Deep work", start_iso: iso(now + 120 * MIN), kind: "deep-work" },
      { title: "Tomorrow planning", start_iso: iso(now + 22 * 60 * MIN) },
      { title: "Lights out", start_iso: iso(now + 36 * 60 * MIN), kind: "bedtime", full_screen: 1 },
    ];
    for (const e of events) await h.invoke("schedule_upsert", { payload: e });
    await open();
    const list = page.getByTestId("next-list");
    await list.waitFor();
    expect(await list.locator("li").allInnerTexts()).toEqual([
      expect.stringMatching(/^9:51\s?AM\s+Standup\s+meeting$/i),
      expect.stringMatching(/^12:00\s?PM\s+Deep work\s+deep-work$/i),
    ]);
    const bedtime = page.getByTestId("bedtime-line");
    expect(await bedtime.innerText()).toMatch(/^Bedtime · Lights out\s+Wed 10:00\s?PM\s+Takeover$/);
  });

  it("moves on with the clock while nothing changes: a passed event leaves the list, a passed bedtime the line", async () => {
    const now = await page.evaluate(() => Date.now());
    const iso = (ms: number) => new Date(ms).toISOString();
    await h.invoke("schedule_upsert", { payload: { title: "Standup", start_iso: iso(now - 5 * MIN) } });
    await h.invoke("schedule_upsert", { payload: { title: "Deep work", start_iso: iso(now + 60 * MIN) } });
    await h.invoke("schedule_upsert", { payload: { title: "Nap", start_iso: iso(now + 2 * MIN), kind: "bedtime" } });
    await open();
    const list = page.getByTestId("next-list");
    await list.getByText("Standup").waitFor();
    expect(await page.getByTestId("bedtime-line").innerText()).toContain("Nap");
    // Past the ten-minute mark of the standup and five minutes past the nap, with no record changed.
    await page.clock.runFor(8 * MIN);
    await expect.poll(() => list.locator("li").allInnerTexts()).toEqual([
      expect.stringContaining("Nap"),
      expect.stringContaining("Deep work"),
    ]);
    await page.getByTestId("bedtime-line").waitFor({ state: "detached" });
  });
});

describe("daily briefing", () => {
  it("sends today's focus, yesterday's log, pains and the pipeline in first-seen order, then keeps the reply", async () => {
    const date = await browserToday();
    await h.invoke("focus_upsert", { payload: { date, task: "Ship importer", completed: 0, order_index: 0 } });
    await h.invoke("focus_upsert", { payload: { date, task: "Call Dana", completed: 1, order_index: 1 } });
    await h.invoke("build_logs_upsert", { payload: { date: "2026-03-09", raw_content: "Fixed the parser." } });
    await h.invoke("pains_upsert", { payload: { description: "Slow sync", frequency_count: 3, priority: 3 } });
    await h.invoke("pains_upsert", { payload: { description: "No mobile", frequency_count: 1, priority: 3 } });
    for (const [name, status, order_index] of [
      ["A", "idea", 0],
      ["B", "shipped", 1],
      ["C", "idea", 2],
    ] as const) {
      await h.invoke("features_upsert", { payload: { name, status, order_index } });
    }
    ai.reply = () => ({ text: "Momentum is good.\nFocus on the importer.", delayMs: 2000 });
    await open();
    await page.getByRole("button", { name: "Generate briefing" }).click();
    // Both buttons run the one action, so both show it busy.
    await page.getByRole("button", { name: "Generating…" }).first().waitFor();
    expect(await page.getByRole("button", { name: "Generating…" }).evaluateAll((els) => els.map((e) => (e as HTMLButtonElement).disabled))).toEqual([true, true]);
    await page.getByTestId("briefing-text").waitFor();

    expect(ai.requests).toHaveLength(1);
    const sent = ai.requests[0].body;
    expect(sent.system).toBe("You are the in-app assistant for a solo founder's operating system. Be direct and concrete.");
    expect(sent.messages[0].content).toBe(
      [
        "Date: 2026-03-10",
        "Today's focus:",
        "- Ship importer",
        "- Call Dana",
        "",
        "Yesterday's build log:",
        "Fixed the parser.",
        "",
        "Top pain themes: Slow sync; No mobile",
        'Feature pipeline: {"idea":2,"shipped":1}',
        "",
        "Write a tight 5-sentence briefing covering: yesterday's momentum, the most important thing to focus on today, one risk, one opportunity, one metric to watch. Plain text only. No preamble.",
      ].join("\n"),
    );
    expect(await page.getByTestId("briefing-text").innerText()).toBe("Momentum is good.\nFocus on the importer.");
    expect(await h.invoke("setting_get", { key: "daily_briefing" })).toBe("Momentum is good.\nFocus on the importer.");
    const at = await h.invoke<string>("setting_get", { key: "daily_briefing_at" });
    expect(Math.abs(Date.parse(at) - (await page.evaluate(() => Date.now())))).toBeLessThan(60_000);
    expect(await page.getByRole("button", { name: "Generate briefing" }).isEnabled()).toBe(true);

    // Kept until generated again.
    await open();
    expect(await page.getByTestId("briefing-text").innerText()).toBe("Momentum is good.\nFocus on the importer.");
  });

  it("a focus task added while the briefing is written stays on screen when the briefing arrives", async () => {
    ai.reply = () => ({ text: "Ship it.", delayMs: 1500 });
    await open();
    await page.getByText("Write up to 3 things to ship today.").waitFor();
    await page.getByRole("button", { name: "Generate briefing" }).click();
    await page.getByRole("button", { name: "Generating…" }).first().waitFor();
    const input = page.getByPlaceholder("Add focus…");
    await input.fill("Call Dana");
    await input.press("Enter");
    await page.getByText("Call Dana", { exact: true }).waitFor();
    await page.getByTestId("briefing-text").waitFor();
    await page.waitForTimeout(200);
    expect(await page.getByTestId("focus-list").locator("li").allInnerTexts()).toEqual(["Call Dana"]);
    expect(await page.getByTestId("focus-counter").innerText()).toBe("0/1");
  });

  it("a failure shows the service's text and keeps the previous briefing", async () => {
    await h.invoke("setting_set", { key: "daily_briefing", value: "Old briefing." });
    await h.invoke("setting_set", { key: "daily_briefing_at", value: T0.toISOString() });
    ai.reply = () => ({ text: "Overloaded", status: 529 });
    await open();
    await page.getByRole("button", { name: "Generate briefing" }).click();
    await toastWith(page, "Overloaded").waitFor();
    expect(await toastWith(page, "Overloaded").innerText()).toMatch(/^Anthropic .*: Overloaded$/);
    expect(await page.getByTestId("briefing-text").innerText()).toBe("Old briefing.");
    // The header keeps the time the kept briefing was written.
    expect(await page.getByText(/^Mar 10, 10:00\sAM$/).count()).toBe(1);
    expect(await h.invoke("setting_get", { key: "daily_briefing" })).toBe("Old briefing.");
  });

  it("without a key asks for one and sends nothing", async () => {
    await h.invoke("anthropic_key_set", { value: "" });
    await open();
    await page.getByRole("button", { name: "Generate", exact: true }).click();
    await toastWith(page, "Connect your Anthropic key in Settings first").waitFor();
    expect(ai.requests).toHaveLength(0);
  });

  it("at 00:30 in a zone ahead of UTC it uses the previous local day's build log", async () => {
    // 00:30 on March 10 in Tokyo is 15:30 on March 9 in UTC.
    await cdp.send("Emulation.setTimezoneOverride", { timezoneId: "Asia/Tokyo" });
    await page.clock.setSystemTime(new Date("2026-03-09T15:30:00.000Z"));
    try {
      await h.invoke("build_logs_upsert", { payload: { date: "2026-03-09", raw_content: "Local yesterday." } });
      await h.invoke("build_logs_upsert", { payload: { date: "2026-03-08", raw_content: "Two days back." } });
      ai.reply = () => ({ text: "Late briefing." });
      await open();
      await page.getByRole("button", { name: "Generate briefing" }).click();
      await page.getByTestId("briefing-text").waitFor();
      const prompt = ai.requests[0].body.messages[0].content;
      expect(prompt).toMatch(/^Date: 2026-03-10\n/);
      expect(prompt).toContain("Yesterday's build log:\nLocal yesterday.\n");
      expect(await page.getByRole("heading", { level: 1 }).innerText()).toMatch(/^Still up, /);
    } finally {
      await cdp.send("Emulation.setTimezoneOverride", { timezoneId: "America/Los_Angeles" });
      await page.clock.setSystemTime(T0);
    }
  });
});
