// The customers page against the harness and the AI stand-in: the table and its header figures,
// inline stage and plan changes with their history, the dialog, the plan list, the timeline,
// the "stage" jump, deletion and the health check.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { failCommand } from "./hostFaults";
import { openBrowser, startAiStandIn, startHarness, type AiStandIn, type Browser, type Harness } from "./support";

const KEY = "sk-ant-test-0123456789abcdefghij";

let ai: AiStandIn;
let h: Harness;
let b: Browser;
let page: Page;

type Stored = {
  id: string;
  name: string;
  stage: string;
  plan: string | null;
  mrr: number;
  health: string;
  last_contact: string | null;
  notes: string | null;
};

beforeAll(async () => {
  ai = await startAiStandIn();
  h = await startHarness({ anthropicUrl: ai.url });
  await h.invoke("anthropic_key_set", { value: "" });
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

async function open(query = "") {
  await page.goto(new URL("/customers" + query, h.url).toString());
  await page.getByRole("heading", { name: "Customers", level: 1 }).waitFor();
}

async function seed(...rows: Partial<Stored>[]): Promise<string[]> {
  const ids: string[] = [];
  for (const r of rows) ids.push(await h.invoke<string>("customers_upsert", { payload: { stage: "waitlist", health: "green", mrr: 0, ...r } }));
  return ids;
}

const stored = () => h.invoke<Stored[]>("customers_list");
const setting = (key: string) => h.invoke<string | null>("setting_get", { key });
const json = async <T>(key: string): Promise<T> => JSON.parse((await setting(key)) ?? "null") as T;
const dialog = () => page.getByRole("dialog");
const subtitle = () => page.locator("header p").first().innerText();
const rows = () => page.getByTestId("customer-row");
const row = (name: string) => rows().filter({ hasText: name });

async function choose(combobox: string, option: string) {
  await page.getByRole("combobox", { name: combobox }).click();
  await page.getByRole("option", { name: option, exact: true }).click();
}

describe("customers", () => {
  it("starts empty and creates a customer through the dialog, with its first history", async () => {
    await open();
    await page.getByText("Add your first waitlist signup or trial user.").waitFor();
    await expect.poll(subtitle).toBe("MRR $0 · 0 total · 3 plans");

    await page.getByRole("button", { name: "Add", exact: true }).click();
    await dialog().getByRole("heading", { name: "New customer" }).waitFor();
    expect(await page.evaluate(() => document.activeElement?.id)).toBe("customer-name");
    expect(await dialog().getByLabel("MRR").inputValue()).toBe("0");

    await dialog().getByRole("button", { name: "Create" }).click();
    await page.getByText("Name required").waitFor();
    expect(await stored()).toEqual([]);

    await dialog().getByLabel("Name").fill("Ada Ops");
    await dialog().getByLabel("Email").fill("ada@example.com");
    await dialog().getByLabel("Company").fill("Ops Co");
    await choose("Stage", "paying");
    await choose("Plan", "team");
    await dialog().getByLabel("MRR").fill("49.99");
    await dialog().getByRole("button", { name: "Create" }).click();
    await dialog().waitFor({ state: "detached" });

    const [c] = await stored();
    expect(c).toMatchObject({ name: "Ada Ops", stage: "paying", plan: "team", mrr: 49.99, health: "green", last_contact: null });
    expect(await json<{ kind: string; text: string }[]>(`customer_activity:${c.id}`)).toMatchObject([{ kind: "created", text: "Ada Ops" }]);
    expect((await json<{ mrr: number }[]>(`customer_mrr:${c.id}`)).map((p) => p.mrr)).toEqual([49.99]);
    expect(await row("Ada Ops").innerText()).toContain("ada@example.com");
    await expect.poll(subtitle).toBe("MRR $50 · 1 total · 3 plans");
    expect(await page.getByTestId("status-saved").innerText()).toMatch(/^Saved customer · /);
  });

  it("an email is stored as typed: the field checks nothing of its form", async () => {
    await open();
    await page.getByRole("button", { name: "Add", exact: true }).click();
    await dialog().getByLabel("Name").fill("Bo");
    await dialog().getByLabel("Email").fill("bo at acme");
    await dialog().getByRole("button", { name: "Create" }).click();
    await dialog().waitFor({ state: "detached" });
    expect(await stored()).toMatchObject([{ name: "Bo", email: "bo at acme" }]);
  });

  it("the header sums paying MRR only, with cents; Ctrl+N opens the dialog", async () => {
    await seed({ name: "A", stage: "paying", mrr: 49 }, { name: "B", stage: "paying", mrr: 99.5 }, { name: "C", stage: "trial", mrr: 20 });
    await open();
    await rows().nth(2).waitFor();
    await expect.poll(subtitle).toBe("MRR $149 · 3 total · 3 plans");
    await page.keyboard.press("Control+n");
    await dialog().getByRole("heading", { name: "New customer" }).waitFor();
    await page.keyboard.press("Escape");
  });

  it("an inline stage move saves the whole record, logs it and moves the dashboard figures", async () => {
    const [id] = await seed({ name: "Tia", stage: "trial", mrr: 30, plan: "solo", notes: "keep me" });
    await open();
    await row("Tia").waitFor();
    expect(await h.invoke("stats_summary")).toMatchObject({ trial: 1, paying: 0, mrr: 0 });

    await choose("Stage of Tia", "paying");
    await page.waitForFunction(() => document.querySelector("[data-testid=status-saved]")?.textContent?.includes("customer stage"));
    expect((await stored())[0]).toMatchObject({ stage: "paying", plan: "solo", mrr: 30 });
    expect(await h.invoke("stats_summary")).toMatchObject({ trial: 0, paying: 1, mrr: 30 });
    expect(await json<unknown[]>(`customer_activity:${id}`)).toMatchObject([{ kind: "stage", from: "trial", to: "paying" }]);
    await expect.poll(subtitle).toBe("MRR $30 · 1 total · 3 plans");

    await choose("Stage of Tia", "churned");
    await page.waitForFunction(() => document.querySelector("[role=combobox][aria-label='Stage of Tia']")?.textContent === "churned");
    expect(await h.invoke("stats_summary")).toMatchObject({ paying: 0, mrr: 0 });
    await expect.poll(subtitle).toBe("MRR $0 · 1 total · 3 plans");
  });

  it("an inline plan change stores null for no plan; manage plans changes nothing; a failure keeps the old value", async () => {
    const [id] = await seed({ name: "Pat", stage: "trial", plan: "solo" });
    await open();
    await row("Pat").waitFor();

    await choose("Plan of Pat", "＋ manage plans…");
    await dialog().getByText("Create plan names that match how you actually sell. Remove ones you don't use.").waitFor();
    await dialog().getByRole("button", { name: "Done" }).click();
    expect((await stored())[0].plan).toBe("solo");

    const restore = await failCommand(page, "customers_upsert", "database error: disk I/O error");
    await choose("Plan of Pat", "team");
    await page.getByText("database error: disk I/O error").waitFor();
    expect(await page.getByRole("combobox", { name: "Plan of Pat" }).innerText()).toBe("solo");
    await restore();

    await choose("Plan of Pat", "— no plan —");
    await page.waitForFunction(() => document.querySelector("[data-testid=status-saved]")?.textContent?.includes("customer plan"));
    expect((await stored())[0].plan).toBeNull();
    // A plan removed is not recorded as a change (only present values are).
    expect(await setting(`customer_activity:${id}`)).toBeNull();
  });

  it("stage and plan change from the keyboard, and by mouse far down a long list", async () => {
    // Newest first: the bulk goes in before the two rows the keyboard drives, which stay on top.
    for (let i = 1; i <= 100; i++) await seed({ name: `Bulk ${String(i).padStart(3, "0")}`, stage: "waitlist", plan: "team" });
    await seed({ name: "Kim", stage: "trial", plan: "solo" }, { name: "Lee", stage: "trial" });
    await open();
    await row("Kim").waitFor();
    const focused = () => page.evaluate(() => document.activeElement?.getAttribute("aria-label"));

    // Tab from the name reaches the stage drop-down; arrows and Enter choose.
    await row("Kim").getByRole("button", { name: "Kim" }).focus();
    await page.keyboard.press("Tab");
    expect(await focused()).toBe("Stage of Kim");
    await page.keyboard.press("Enter");
    await page.getByRole("listbox").waitFor();
    // The list moves its highlight on a timer after each key: a key pressed before it lands acts
    // on the option before (a person is never that quick, a loaded test machine is).
    const highlighted = (name: string) =>
      page.getByRole("option", { name, exact: true }).and(page.locator("[data-highlighted]")).waitFor();
    await highlighted("trial");
    await page.keyboard.press("ArrowDown");
    await highlighted("paying");
    await page.keyboard.press("Enter");
    await expect.poll(async () => (await stored()).find((c) => c.name === "Kim")?.stage).toBe("paying");
    expect(await focused()).toBe("Stage of Kim");

    // Focus that lands on a still row's plan goes on to the real drop-down, which opens.
    await page.getByRole("combobox", { name: "Plan of Lee" }).focus();
    expect(await focused()).toBe("Plan of Lee");
    await page.keyboard.press("Space");
    await highlighted("— no plan —");
    await page.keyboard.press("ArrowDown");
    await highlighted("solo");
    await page.keyboard.press("Enter");
    await expect.poll(async () => (await stored()).find((c) => c.name === "Lee")?.plan).toBe("solo");

    // The list windows past 80 rows: its last row is drawn only after scrolling, and changes by mouse.
    const lastName = () => rows().last().getByRole("button").first().innerText();
    const before = await lastName();
    await page.evaluate(() => {
      let el = document.querySelector("[role=table]")?.parentElement ?? null;
      while (el && getComputedStyle(el).overflowY !== "auto") el = el.parentElement;
      el!.scrollTop = el!.scrollHeight;
    });
    await expect.poll(lastName).not.toBe(before);
    const name = await lastName();
    await choose(`Stage of ${name}`, "churned");
    await expect.poll(async () => (await stored()).find((c) => c.name === name)?.stage).toBe("churned");
    expect(await page.getByRole("combobox", { name: `Stage of ${name}` }).innerText()).toBe("churned");
  });

  it("a row's buttons are reached with Tab from its drop-downs and act on Enter and Space", async () => {
    await seed({ name: "Kim", stage: "trial" }, { name: "Lee", stage: "paying" });
    await open();
    const focused = () => page.evaluate(() => document.activeElement?.getAttribute("aria-label"));
    const tabTo = async (label: string) => {
      await page.keyboard.press("Tab");
      expect(await focused()).toBe(label);
    };
    // Nothing pointed at: the row is still when its plan takes the focus.
    await page.getByRole("combobox", { name: "Plan of Lee" }).focus();
    await tabTo("Timeline");
    await page.keyboard.press("Enter");
    const sheet = page.getByTestId("customer-timeline");
    await sheet.getByRole("heading", { name: "Lee" }).waitFor();
    await page.keyboard.press("Escape");
    await sheet.waitFor({ state: "detached" });

    await page.getByRole("combobox", { name: "Plan of Lee" }).focus();
    await tabTo("Timeline");
    await tabTo("Edit");
    await page.keyboard.press("Space");
    expect(await dialog().getByLabel("Name").inputValue()).toBe("Lee");
    await page.keyboard.press("Escape");
    await dialog().waitFor({ state: "detached" });

    await page.getByRole("combobox", { name: "Plan of Lee" }).focus();
    for (const label of ["Timeline", "Edit", "Delete"]) await tabTo(label);
    await page.keyboard.press("Enter");
    await dialog().getByRole("heading", { name: "Delete customer?" }).waitFor();
    await dialog().getByRole("button", { name: "Delete" }).click();
    await expect.poll(async () => (await stored()).map((c) => c.name)).toEqual(["Kim"]);
  });

  it("a plan that left the list stays shown on the customers that use it", async () => {
    await seed({ name: "Old", plan: "legacy" });
    await open();
    expect(await page.getByRole("combobox", { name: "Plan of Old" }).innerText()).toBe("legacy");
    await row("Old").getByRole("button", { name: "Edit" }).click();
    expect(await dialog().getByRole("combobox", { name: "Plan" }).innerText()).toBe("legacy");
    await dialog().getByRole("button", { name: "Save" }).click();
    await dialog().waitFor({ state: "detached" });
    expect((await stored())[0].plan).toBe("legacy");
  });

  it("the plans dialog writes every change at once", async () => {
    await open();
    await page.getByRole("button", { name: "Plans" }).click();
    const input = dialog().getByPlaceholder("e.g. studio, pro-annual, enterprise");
    await input.fill("  pro  ");
    await input.press("Enter");
    await expect.poll(() => input.inputValue()).toBe("");
    expect(await setting("customer_plans")).toBe('["solo","team","team+","pro"]');

    await input.fill("solo");
    await dialog().getByRole("button", { name: "Add", exact: true }).click();
    await page.getByText("Plan already exists").waitFor();

    for (const p of ["solo", "team", "team+", "pro"]) await dialog().getByRole("button", { name: `Remove ${p}`, exact: true }).click();
    await dialog().getByText("No plans yet — add your first one below.").waitFor();
    await expect.poll(() => setting("customer_plans")).toBe("[]");
    await dialog().getByRole("button", { name: "Done" }).click();
    await expect.poll(subtitle).toBe("MRR $0 · 0 total · 0 plans");

    await open();
    await expect.poll(subtitle).toBe("MRR $0 · 0 total · 3 plans");
    await page.getByRole("button", { name: "Plans" }).click();
    expect(await dialog().getByRole("list", { name: "Plans" }).innerText()).toContain("team+");
    await dialog().getByRole("button", { name: "Remove team", exact: true }).click();
    await dialog().getByRole("button", { name: "Reset to defaults" }).click();
    await expect.poll(() => setting("customer_plans")).toBe('["solo","team","team+"]');
  });

  it.each([
    ["?stage=trial", ["Tina"], null],
    ["?stage=lost", [], "No customers in lost."],
  ])("the stage jump %s starts with that filter", async (query, names, empty) => {
    await seed({ name: "Tina", stage: "trial" }, { name: "Wes", stage: "waitlist" });
    await open(query);
    if (empty) await page.getByText(empty).waitFor();
    else await rows().first().waitFor();
    expect(await rows().locator("button").first().allInnerTexts().catch(() => [])).toEqual(names.slice(0, 1));
    expect(await rows().count()).toBe(names.length);
    expect(await page.getByRole("combobox", { name: "Stage filter" }).innerText()).toBe(query.slice(7));
  });

  it("MRR edits log every change but add a point only beyond 0.001; the timeline shows both", async () => {
    const [id] = await seed({ name: "Mo", stage: "paying", mrr: 49 });
    await h.invoke("setting_set", { key: `customer_mrr:${id}`, value: '[{"at":"2025-01-01T00:00:00.000Z","mrr":49}]' });
    await open();
    expect(await row("Mo").innerText()).toContain("—"); // one point: no sparkline yet
    await row("Mo").getByRole("button", { name: "Timeline" }).click();
    const single = page.getByTestId("customer-timeline");
    await single.getByText("1 point", { exact: true }).waitFor();
    await single.getByText("MRR changes will graph here over time.").waitFor();
    await page.keyboard.press("Escape");
    await single.waitFor({ state: "detached" });

    const edit = async (mrr: string) => {
      await row("Mo").getByRole("button", { name: "Edit" }).click();
      await dialog().getByLabel("MRR").fill(mrr);
      await dialog().getByRole("button", { name: "Save" }).click();
      await dialog().waitFor({ state: "detached" });
    };
    await edit("49.0004");
    expect(await json<unknown[]>(`customer_mrr:${id}`)).toHaveLength(1);
    expect(await json<unknown[]>(`customer_activity:${id}`)).toMatchObject([{ kind: "mrr", from: 49, to: 49.0004 }]);
    await edit("59");
    expect((await json<{ mrr: number }[]>(`customer_mrr:${id}`)).map((p) => p.mrr)).toEqual([49, 59]);
    await row("Mo").getByTestId("sparkline").waitFor();
    expect(await row("Mo").getByTestId("sparkline").innerText()).toBe("$10");

    await row("Mo").getByRole("button", { name: "Mo" }).click();
    const sheet = page.getByTestId("customer-timeline");
    await sheet.getByText("2 points").waitFor();
    expect(await sheet.innerText()).toContain("paying · — · MRR $59");
    await sheet.locator(".recharts-area-curve").waitFor();
    expect(await sheet.getByRole("list", { name: "Activity" }).locator("li").allInnerTexts()).toEqual([
      expect.stringMatching(/^MRR \$49 → \$59\s*just now$/),
      expect.stringMatching(/^MRR \$49 → \$49\s*just now$/),
    ]);
  });

  it("Log contact today logs the contact and sets today's date in the drawer", async () => {
    const [id] = await seed({ name: "Lu", stage: "trial" });
    await open();
    await row("Lu").getByRole("button", { name: "Timeline" }).click();
    const sheet = page.getByTestId("customer-timeline");
    await sheet.getByText("No activity yet. Edits and status changes will show up here.").waitFor();
    await sheet.getByText("MRR changes will graph here over time.").waitFor();
    await sheet.getByText("0 points").waitFor();

    expect(await sheet.getByText(/^Last contact/).innerText()).toBe("Last contact —");
    await sheet.getByRole("button", { name: "Log contact today" }).click();
    await sheet.getByText("Logged manual contact").waitFor();
    const shownDay = await page.evaluate(() => new Date().toLocaleDateString("en-US", { month: "short", day: "numeric", year: "numeric" }));
    await sheet.getByText(`Last contact ${shownDay}`).waitFor();
    const today = await page.evaluate(() => new Date().toLocaleDateString("en-CA"));
    expect((await stored())[0].last_contact).toBe(today);
    expect(await json<unknown[]>(`customer_activity:${id}`)).toMatchObject([{ kind: "contact", text: "Logged manual contact" }]);
    await page.keyboard.press("Escape");
    await sheet.waitFor({ state: "detached" });
    expect(await row("Lu").innerText()).toContain(await page.evaluate(() => new Date().toLocaleDateString("en-US", { month: "short", day: "numeric", year: "numeric" })));
  });

  it("a failed dialog save keeps the dialog and its values", async () => {
    await open();
    await page.getByRole("button", { name: "New customer" }).click();
    await dialog().getByLabel("Name").fill("Keep Me");
    await dialog().getByLabel("MRR").fill("12.5");
    const restore = await failCommand(page, "customers_upsert", "database error: database is locked");
    await dialog().getByRole("button", { name: "Create" }).click();
    await page.getByText("database error: database is locked").waitFor();
    expect(await dialog().getByLabel("Name").inputValue()).toBe("Keep Me");
    expect(await dialog().getByLabel("MRR").inputValue()).toBe("12.5");
    await restore();
    expect(await stored()).toEqual([]);
  });

  it("a history write that fails after the record is stored: the error shows, and saving again does not add the customer twice", async () => {
    await open();
    await page.getByRole("button", { name: "New customer" }).click();
    await dialog().getByLabel("Name").fill("Once");
    const restore = await failCommand(page, "setting_set", "database error: disk is full");
    await dialog().getByRole("button", { name: "Create" }).click();
    await page.getByText("database error: disk is full").waitFor();
    // The record is in: the table lists it and the dialog now edits it.
    await row("Once").waitFor();
    await dialog().getByRole("heading", { name: "Edit customer" }).waitFor();
    expect(await dialog().getByLabel("Name").inputValue()).toBe("Once");
    await restore();
    await dialog().getByRole("button", { name: "Save" }).click();
    await dialog().waitFor({ state: "detached" });
    expect((await stored()).map((c) => c.name)).toEqual(["Once"]);
    // The dialog's "—" plan is stored as the empty text.
    expect((await stored())[0].plan).toBe("");
  });

  it("an inline change whose history write fails shows the failure and the row keeps what is stored", async () => {
    await seed({ name: "Hal", stage: "trial" });
    await open();
    await row("Hal").waitFor();
    const restore = await failCommand(page, "setting_set", "database error: disk is full");
    await choose("Stage of Hal", "paying");
    await page.getByText("database error: disk is full").waitFor();
    await restore();
    expect((await stored())[0].stage).toBe("paying");
    expect(await page.getByRole("combobox", { name: "Stage of Hal" }).innerText()).toBe("paying");
  });

  it("a failed first load shows the host's text with Retry; a failed plan write keeps the list and the typed name", async () => {
    await seed({ name: "Ray", stage: "paying", mrr: 10 });
    const restoreList = await failCommand(page, "customers_list", "database error: disk I/O error");
    await open();
    await page.getByText("Load failed: database error: disk I/O error").waitFor();
    expect(await page.getByRole("button", { name: "Health check" }).isEnabled()).toBe(false);
    await restoreList();
    await page.getByRole("button", { name: "Retry" }).click();
    await row("Ray").waitFor();
    await expect.poll(subtitle).toBe("MRR $10 · 1 total · 3 plans");

    await page.getByRole("button", { name: "Plans" }).click();
    const restoreSet = await failCommand(page, "setting_set", "database error: disk is full");
    const input = dialog().getByPlaceholder("e.g. studio, pro-annual, enterprise");
    await input.fill("pro");
    await input.press("Enter");
    await page.getByText("database error: disk is full").waitFor();
    expect(await input.inputValue()).toBe("pro");
    expect(await dialog().getByRole("list", { name: "Plans" }).locator("li").allInnerTexts()).toEqual(["solo", "team", "team+"]);
    await restoreSet();
    expect(await setting("customer_plans")).toBeNull();
  });

  it.each([
    ["the Save button", () => dialog().getByRole("button", { name: "Save" }).click()],
    ["Ctrl+Enter", () => page.keyboard.press("Control+Enter")],
  ])("an MRR the number field cannot read is refused by %s, not saved as 0", async (_way, save) => {
    await seed({ name: "Mia", stage: "paying", mrr: 49 });
    await open();
    await row("Mia").getByRole("button", { name: "Edit" }).click();
    const mrr = dialog().getByLabel("MRR");
    await mrr.fill("");
    await mrr.pressSequentially("4e");
    await save();
    await page.getByText("MRR must be a number").waitFor();
    expect(await dialog().isVisible()).toBe(true);
    expect(await page.evaluate(() => document.activeElement?.id)).toBe("customer-mrr");
    expect((await stored())[0].mrr).toBe(49);

    await mrr.fill("59.5");
    await dialog().getByRole("button", { name: "Save" }).click();
    await dialog().waitFor({ state: "detached" });
    expect((await stored())[0].mrr).toBe(59.5);
  });

  it("the dialog's Manage opens the plan list, and a plan added there can be chosen at once", async () => {
    await open();
    await page.getByRole("button", { name: "New customer" }).click();
    const form = page.getByRole("dialog", { name: "New customer" });
    await form.getByLabel("Name").fill("Sam");
    await form.getByRole("button", { name: "Manage" }).click();
    const plans = page.getByRole("dialog", { name: "Plans" });
    await plans.getByPlaceholder("e.g. studio, pro-annual, enterprise").fill("studio");
    await plans.getByRole("button", { name: "Add", exact: true }).click();
    await plans.getByRole("button", { name: "Remove studio" }).waitFor();
    await plans.getByRole("button", { name: "Done" }).click();
    await plans.waitFor({ state: "detached" });
    expect(await form.getByLabel("Name").inputValue()).toBe("Sam");
    await choose("Plan", "studio");
    await form.getByRole("button", { name: "Create" }).click();
    await form.waitFor({ state: "detached" });
    expect((await stored())[0].plan).toBe("studio");
    await expect.poll(subtitle).toBe("MRR $0 · 1 total · 4 plans");
  });

  it("the timeline chart places its points in the 380×96 frame and names a point on hover", async () => {
    const [id] = await seed({ name: "Cy", stage: "paying", mrr: 125 });
    const points = [
      { at: "2025-01-05T12:00:00.000Z", mrr: 100 },
      { at: "2025-02-05T12:00:00.000Z", mrr: 150 },
      { at: "2025-03-05T12:00:00.000Z", mrr: 125 },
    ];
    await h.invoke("setting_set", { key: `customer_mrr:${id}`, value: JSON.stringify(points) });
    await open();
    await row("Cy").getByRole("button", { name: "Timeline" }).click();
    const sheet = page.getByTestId("customer-timeline");
    await sheet.getByText("3 points").waitFor();
    const chart = sheet.locator("svg.recharts-surface");
    await chart.waitFor();
    expect(await chart.evaluate((svg) => [svg.getAttribute("width"), svg.getAttribute("height")])).toEqual(["380", "96"]);
    // x = 6 + k × 184; y = 90 − (value − 100) ÷ 50 × 84; the area closes along y = 90.
    const numbers = (d: string | null) => (d ?? "").match(/-?\d+(\.\d+)?/g)!.map(Number);
    expect(numbers(await chart.locator(".recharts-area-curve").getAttribute("d"))).toEqual([6, 90, 190, 6, 374, 48]);
    const area = numbers(await chart.locator(".recharts-area-area").getAttribute("d"));
    expect(area.slice(0, 6)).toEqual([6, 90, 190, 6, 374, 48]);
    const base = area.slice(6);
    expect([base[0], base.at(-2)]).toEqual([374, 6]);
    expect(base.filter((_, i) => i % 2 === 1).every((y) => y === 90)).toBe(true);
    const dot = chart.locator("circle").last();
    expect(await dot.evaluate((c) => [c.getAttribute("cx"), c.getAttribute("cy")].map(Number))).toEqual([374, 48]);
    expect(await sheet.innerText()).toMatch(/\$100\s*\$25\s*\$125/);

    const box = (await chart.boundingBox())!;
    await page.mouse.move(box.x + 190, box.y + 50);
    const tip = sheet.locator(".recharts-tooltip-wrapper");
    await expect.poll(() => tip.innerText()).toMatch(/Feb 5, 2025\s*\$150/);
  });

  it("deletes after the confirmation and leaves the history settings", async () => {
    const [id] = await seed({ name: "Gone", stage: "trial" });
    await h.invoke("setting_set", { key: `customer_activity:${id}`, value: "[]" });
    await open();
    await row("Gone").getByRole("button", { name: "Delete" }).click();
    await dialog().getByRole("heading", { name: "Delete customer?" }).waitFor();
    await dialog().getByRole("button", { name: "Delete" }).click();
    await page.getByText("No customers", { exact: true }).waitFor();
    expect(await stored()).toEqual([]);
    expect(await setting(`customer_activity:${id}`)).toBe("[]");
  });

  describe("health check", () => {
    it("needs a key, then trial or paying customers", async () => {
      await seed({ name: "Wait", stage: "waitlist" });
      await open();
      await page.getByRole("button", { name: "Health check" }).click();
      await page.getByText("Connect your Anthropic key in Settings first").waitFor();
      await h.invoke("anthropic_key_set", { value: KEY });
      await page.getByRole("button", { name: "Health check" }).click();
      await page.getByText("No trial or paying customers to check").waitFor();
      expect(ai.requests).toHaveLength(0);
    });

    it("sends every trial and paying account and shows the flagged ones", async () => {
      const [a, , c] = await seed(
        { name: "Ann", stage: "paying", mrr: 99, health: "yellow", last_contact: "2025-01-02" },
        { name: "Wes", stage: "waitlist" },
        { name: "Tom", stage: "trial", mrr: 0, health: "red" },
      );
      await h.invoke("customers_upsert", { payload: { id: c, notes: "quiet for weeks" } });
      ai.reply = () => ({
        text:
          "Here you go:\n```json\n" +
          JSON.stringify({
            at_risk: [
              { customer_id: c, reason: "No logins", suggested_outreach: "Offer a call" },
              { customer_id: "ghost-id", reason: "Unknown", suggested_outreach: "Check" },
            ],
          }) +
          "\n```",
        delayMs: 300,
      });
      await open();
      await page.getByRole("button", { name: "Health check" }).click();
      await page.getByRole("button", { name: "Checking…" }).waitFor();
      await dialog().getByRole("heading", { name: "At-risk accounts" }).waitFor();

      const prompt = ai.requests.at(-1)!.body.messages[0].content;
      expect(prompt).toContain(`- ${a} | Ann | paying | MRR=99 | health=yellow | last=2025-01-02 | notes=`);
      expect(prompt).toContain(`- ${c} | Tom | trial | MRR=0 | health=red | last=— | notes=quiet for weeks`);
      expect(prompt).not.toContain("Wes");
      const cards = dialog().getByTestId("at-risk");
      expect(await cards.count()).toBe(2);
      expect(await cards.nth(0).innerText()).toMatch(/Tom\s*At risk\s*No logins\s*Offer a call/);
      expect(await cards.nth(1).innerText()).toContain("ghost-id");
      await dialog().getByRole("button", { name: "Close" }).first().click();
      await dialog().waitFor({ state: "detached" });
      expect(await page.getByRole("button", { name: "Health check" }).isEnabled()).toBe(true);
    });

    it("a reply without an at_risk list is an error", async () => {
      await seed({ name: "Ann", stage: "paying" });
      ai.reply = () => ({ text: '{"flagged": []}' });
      await open();
      await page.getByRole("button", { name: "Health check" }).click();
      await page.getByText("AI reply has no at_risk list").waitFor();
      expect(await dialog().count()).toBe(0);
    });
  });
});
