// The results page against the harness: the first snapshot, replacing a day's numbers, the form's
// checks and a failed save, goals (zero ones hidden), trends in words, the charts' points and the
// explanation dialogs.
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { failCommand, toasts } from "./hostFaults";
import { usePageSuite, toastWith, type Browser, type Harness } from "./support";

let h: Harness;
let b: Browser;
let page: Page;

type Snapshot = { id: string; date: string; mrr: number; paying_customers: number; trial_customers: number; waitlist_count: number; created_at: string };

usePageSuite((s) => ({ h, b, page } = s), { resetEach: true });

const stored = () => h.invoke<Snapshot[]>("metrics_list");
const form = () => page.getByRole("region", { name: "Snapshot" });
const lead = () => page.getByTestId("results-lead");
const revenueDots = () => page.locator("[data-testid=revenue-chart] .recharts-line-dots circle");
const today = () =>
  page.evaluate(() => {
    const d = new Date();
    return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
  });

async function open() {
  await page.goto(new URL("/results", h.url).toString());
  await page.getByRole("heading", { name: "Results", level: 1 }).waitFor();
  await lead().waitFor();
}

async function seed(...rows: Partial<Snapshot>[]) {
  for (const r of rows) await h.invoke("metrics_upsert", { payload: r });
}

/** Days before 2025-06-30 as YYYY-MM-DD, oldest first. */
const days = (n: number) =>
  Array.from({ length: n }, (_, i) => new Date(Date.UTC(2025, 5, 30 - (n - 1 - i))).toISOString().slice(0, 10));

async function fillForm(values: Record<string, string>) {
  for (const [label, v] of Object.entries(values)) await form().getByLabel(label, { exact: true }).fill(v);
}

describe("results", () => {
  it("with nothing recorded: the form is open, the words read as for a new business and no chart shows", async () => {
    await open();
    expect(await lead().innerText()).toBe("You haven't earned recurring revenue yet.");
    expect(await page.getByTestId("results-second").count()).toBe(0);
    expect(await page.getByRole("region", { name: "Next step" }).count()).toBe(0);
    await form().getByRole("heading", { name: "Record your first snapshot" }).waitFor();
    await form().getByText("Enter where the numbers are today.", { exact: false }).waitFor();
    expect(await form().getByLabel("Date").inputValue()).toBe(await today());
    // No way to fold the only way in, and no header button for it.
    expect(await form().getByRole("button", { name: "Close" }).count()).toBe(0);
    expect(await page.getByRole("button", { name: "New snapshot" }).count()).toBe(0);
    await page.getByRole("button", { name: "Goals" }).waitFor();

    const figures = page.getByTestId("figure");
    expect(await figures.count()).toBe(4);
    const values = await figures.locator("p.font-mono").allInnerTexts();
    expect(values).toEqual(["$0", "0", "0", "0"]);
    expect(await figures.getByTestId("trend").allInnerTexts()).toEqual(["—", "—", "—", "—"]);
    expect(await page.getByRole("region", { name: "Paying" }).innerText()).toContain("No paying customers yet.");
    expect(await page.getByRole("region", { name: "Waitlist" }).innerText()).toContain("No waiting signups yet.");
    expect(await page.getByTestId("revenue-chart").count()).toBe(0);
    expect(await page.getByTestId("funnel-chart").count()).toBe(0);
  });

  it("records the first snapshot: stored with zeroes for untouched fields, then one point in each chart", async () => {
    await open();
    await fillForm({ "Revenue ($)": "1250.5", Paying: "5" });
    await form().getByRole("button", { name: "Save snapshot" }).click();
    await page.getByTestId("revenue-chart").waitFor();

    const rows = await stored();
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ date: await today(), mrr: 1250.5, paying_customers: 5, trial_customers: 0, waitlist_count: 0 });
    // The form folded; the header now offers a new one.
    await page.getByRole("button", { name: "New snapshot" }).waitFor();
    await form().waitFor({ state: "hidden" });

    // A single snapshot: one dot in the middle of the revenue plot, three in the funnel, every trend flat.
    expect(await revenueDots().count()).toBe(1);
    expect(await page.locator("[data-testid=funnel-chart] .recharts-area-dots circle").count()).toBe(3);
    const dot = await revenueDots().first().boundingBox();
    const plot = await page.locator("[data-testid=revenue-chart] .recharts-cartesian-grid").boundingBox();
    expect(Math.abs(dot!.x + dot!.width / 2 - (plot!.x + plot!.width / 2))).toBeLessThan(2);
    expect(await page.getByTestId("trend").allInnerTexts()).toEqual(["—", "—", "—", "—"]);
  });

  it("saving a day that has a snapshot replaces its numbers instead of adding a point", async () => {
    const day = "2025-06-01";
    await seed({ date: "2025-05-25", mrr: 100 }, { date: day, mrr: 200, paying_customers: 2, trial_customers: 4, waitlist_count: 9 });
    const before = (await stored()).find((s) => s.date === day)!;
    await open();
    expect(await revenueDots().count()).toBe(2);

    await page.keyboard.press("Control+n");
    await form().waitFor({ state: "visible" });
    // Ctrl+N puts the keyboard in the first number.
    await page.waitForFunction(() => document.activeElement?.id === "snapshot-mrr");
    await form().getByLabel("Date").fill(day);
    await form().getByText("A snapshot for this date exists — saving replaces its numbers.").waitFor();
    await fillForm({ "Revenue ($)": "350", Paying: "3", Waitlist: "11" });
    await page.keyboard.press("Enter");
    await page.getByRole("button", { name: "New snapshot" }).waitFor();

    const rows = await stored();
    expect(rows.map((r) => r.date)).toEqual(["2025-05-25", day]);
    // Same record, new numbers; the trial count nobody typed becomes 0, as the form says it will.
    expect(rows[1]).toEqual({ ...before, mrr: 350, paying_customers: 3, trial_customers: 0, waitlist_count: 11 });
    expect(await revenueDots().count()).toBe(2);
    expect(await page.getByRole("region", { name: "Monthly revenue" }).getByTestId("trend").innerText()).toBe("+250%");
  });

  it("refuses bad entries with their message, and a failed save keeps what was typed", async () => {
    await open();
    const cases: { values: Record<string, string>; text: string }[] = [
      { values: { Date: "" }, text: "Date required" },
      { values: { Date: await today(), "Revenue ($)": "-5" }, text: "Revenue ($) can't be negative" },
      { values: { "Revenue ($)": "10", Trial: "1.5" }, text: "Trial must be a whole number" },
    ];
    for (const c of cases) {
      await fillForm(c.values);
      await form().getByRole("button", { name: "Save snapshot" }).click();
      await toastWith(page, c.text).waitFor();
    }
    expect(await form().getByLabel("Trial").getAttribute("aria-invalid")).toBe("true");
    expect(await stored()).toEqual([]);

    const restore = await failCommand(page, "metrics_upsert", "database error: disk I/O error");
    await fillForm({ Trial: "2", Waitlist: "40" });
    await form().getByRole("button", { name: "Save snapshot" }).click();
    await toastWith(page, "database error: disk I/O error").waitFor();
    expect(await form().getByLabel("Revenue ($)").inputValue()).toBe("10");
    expect(await form().getByLabel("Waitlist").inputValue()).toBe("40");
    expect(await stored()).toEqual([]);

    await restore();
    await form().getByRole("button", { name: "Save snapshot" }).click();
    await page.getByRole("button", { name: "New snapshot" }).waitFor();
    expect(await stored()).toMatchObject([{ mrr: 10, paying_customers: 0, trial_customers: 2, waitlist_count: 40 }]);
    expect(await toasts(page)).not.toContain("Error");
  });

  it("sets goals; a goal of 0 hides its card, an unreadable setting counts as none", async () => {
    await h.invoke("setting_set", { key: "results_goals", value: "{not json" });
    await h.invoke("customers_upsert", { payload: { name: "Ada", stage: "paying", mrr: 400 } });
    await h.invoke("customers_upsert", { payload: { name: "Bo", stage: "paying", mrr: 0 } });
    await seed({ date: "2025-06-01", mrr: 400, paying_customers: 2 });
    await open();
    expect(await page.getByRole("region", { name: "Revenue goal" }).count()).toBe(0);

    const dialog = page.getByRole("dialog");
    await page.getByRole("button", { name: "Goals" }).click();
    await dialog.getByRole("heading", { name: "Set your goals" }).waitFor();
    await dialog.getByText("Targets", { exact: true }).waitFor();
    expect(await dialog.getByLabel("Revenue goal ($ / month)").inputValue()).toBe("0");
    expect(await dialog.getByLabel("Paying customers goal").inputValue()).toBe("0");
    await dialog.getByLabel("Revenue goal ($ / month)").fill("1000");
    await dialog.getByLabel("Paying customers goal").fill("");
    await dialog.getByRole("button", { name: "Save goals" }).click();
    await toastWith(page, "Goals saved").waitFor();
    await dialog.waitFor({ state: "detached" });

    expect(JSON.parse((await h.invoke<string>("setting_get", { key: "results_goals" }))!)).toEqual({ mrr: 1000, paying: 0 });
    const revenue = page.getByRole("region", { name: "Revenue goal" });
    expect(await revenue.innerText()).toContain("$400 / $1,000");
    expect(await revenue.innerText()).toContain("40% there · $600 to go");
    expect(await page.getByRole("region", { name: "Paying customers goal" }).count()).toBe(0);
    expect(await page.getByRole("region", { name: "Next step" }).innerText()).toContain(
      "You're $600 away from your revenue goal. Closing one deal this week likely moves the needle.",
    );
  });

  it("reopened goals start from the saved ones; a reached goal says so; zero goals show no bars", async () => {
    await h.invoke("setting_set", { key: "results_goals", value: '{"mrr":1000}' });
    await h.invoke("customers_upsert", { payload: { name: "Ada", stage: "paying", mrr: 400 } });
    await h.invoke("customers_upsert", { payload: { name: "Bo", stage: "paying", mrr: 0 } });
    await open();
    const dialog = page.getByRole("dialog");
    const revenue = page.getByRole("region", { name: "Revenue goal" });
    await revenue.waitFor();

    // Cancelling keeps the goals; reopening starts from them, not from what was typed.
    await page.getByRole("button", { name: "Goals" }).click();
    await dialog.getByLabel("Revenue goal ($ / month)").fill("5");
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await dialog.waitFor({ state: "detached" });
    await page.getByRole("button", { name: "Goals" }).click();
    expect(await dialog.getByLabel("Revenue goal ($ / month)").inputValue()).toBe("1000");

    // Reached, and the paying goal shown; then both back to 0: no cards at all.
    await dialog.getByLabel("Revenue goal ($ / month)").fill("300");
    await dialog.getByLabel("Paying customers goal").fill("4");
    await dialog.getByRole("button", { name: "Save goals" }).click();
    await dialog.waitFor({ state: "detached" });
    expect(await revenue.innerText()).toContain("Goal reached — time to set the next one.");
    expect(await page.getByRole("region", { name: "Paying customers goal" }).innerText()).toContain("50% there · 2 to go");

    await page.getByRole("button", { name: "Goals" }).click();
    await dialog.getByLabel("Revenue goal ($ / month)").fill("0");
    await dialog.getByLabel("Paying customers goal").fill("-3");
    await dialog.getByRole("button", { name: "Save goals" }).click();
    await dialog.waitFor({ state: "detached" });
    expect(await page.getByRole("progressbar").count()).toBe(0);
    expect(JSON.parse((await h.invoke<string>("setting_get", { key: "results_goals" }))!)).toEqual({ mrr: 0, paying: 0 });
  });

  it("tells the trend in words and draws one dot per snapshot, the funnel stacked in three colours", async () => {
    const dates = days(30);
    await seed(
      ...dates.map((date, i) => ({ date, mrr: i === 29 ? 500 : i === 28 ? 0 : 100 + i, paying_customers: i === 29 ? 4 : 5, trial_customers: 3, waitlist_count: 20 + i })),
    );
    await h.invoke("customers_upsert", { payload: { name: "Ada", stage: "paying", mrr: 80 } });
    await open();
    expect(await lead().innerText()).toBe("You're at $80 in monthly revenue, up 100% from last snapshot — 1 paying.");
    expect(await page.getByTestId("results-second").innerText()).toBe("You lost 1 paying customer. Worth a reach-out.");
    expect(await page.getByRole("region", { name: "Next step" }).innerText()).toContain("Open Customers and filter churned this quarter.");

    expect(await revenueDots().count()).toBe(30);
    const funnel = page.getByTestId("funnel-chart");
    expect(await funnel.locator(".recharts-area").count()).toBe(3);
    expect(await funnel.locator(".recharts-area-curve").evaluateAll((els) => els.map((e) => e.getAttribute("stroke")))).toEqual([
      "var(--warning)",
      "var(--accent)",
      "var(--success)",
    ]);
    // The first and last dates label the ends of the axis.
    const ticks = await page.locator("[data-testid=revenue-chart] .recharts-xAxis-tick-labels .recharts-cartesian-axis-tick-value").allTextContents();
    expect(ticks[0]).toBe("Jun 1");
    expect(ticks[ticks.length - 1]).toBe("Jun 30");
    expect(await page.locator("[data-testid=revenue-chart] .recharts-yAxis-tick-labels .recharts-cartesian-axis-tick-value").allTextContents()).toEqual([
      "$0",
      "$200",
      "$400",
      "$600",
    ]);

    // Hovering the last point shows that day's numbers.
    const last = await revenueDots().last().boundingBox();
    await page.mouse.move(last!.x + last!.width / 2, last!.y + last!.height / 2);
    await page.locator("[data-testid=revenue-chart]").getByText("$500").waitFor();
    const box = await funnel.locator(".recharts-cartesian-grid").boundingBox();
    await page.mouse.move(box!.x + box!.width - 1, box!.y + box!.height / 2);
    const tip = await funnel.locator(".recharts-tooltip-wrapper").innerText();
    expect(tip.replace(/\s+/g, " ")).toContain("Paying 4 Trial 3 Waitlist 49");

    // Past the dot limit the line is drawn alone.
    await seed(...days(200).map((date) => ({ date, mrr: 10 })));
    await open();
    expect(await revenueDots().count()).toBe(0);
    expect(await page.locator("[data-testid=revenue-chart] .recharts-line-curve").count()).toBe(1);
  });

  it.each([
    { button: "What is a snapshot?", title: "What's a snapshot?" },
    { button: "What does Monthly revenue mean?", title: "Monthly revenue", example: "Three customers at $10, two at $25: $80 monthly revenue." },
    { button: "What does Paying mean?", title: "Paying customers" },
    { button: "What does On trial mean?", title: "On trial" },
    { button: "What does Waitlist mean?", title: "Waitlist" },
    { button: "How to read this", title: "How to read the revenue chart" },
  ])("$button opens the explanation $title", async ({ button, title, example }) => {
    await seed({ date: "2025-06-01", mrr: 10 });
    await open();
    const dialog = page.getByRole("dialog");
    await page.getByRole("button", { name: button }).click();
    await dialog.getByRole("heading", { name: title }).waitFor();
    await dialog.getByText("Plain English").waitFor();
    expect(await dialog.getByText("Example", { exact: true }).count()).toBe(example ? 1 : 0);
    if (example) await dialog.getByText(example).waitFor();
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
  });

  it("a failed first load says so, reads as for a new user, and Retry loads", async () => {
    await seed({ date: "2025-06-01", mrr: 10 });
    const restore = await failCommand(page, "metrics_list", "database error: locked");
    await page.goto(new URL("/results", h.url).toString());
    await page.getByRole("alert").getByText("Load failed: database error: locked").waitFor();
    expect(await lead().innerText()).toBe("No snapshots yet. Record today's numbers below to start tracking.");
    expect(await page.getByRole("region", { name: "Next step" }).innerText()).toContain("Record your first snapshot — even with zeroes.");
    await restore();
    await page.getByRole("button", { name: "Retry" }).click();
    await page.getByTestId("revenue-chart").waitFor();
    expect(await page.getByRole("alert").count()).toBe(0);
  });
});
