// The features board against the harness: columns and badges, mouse drag and drop, the dialog and AI prioritisation.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { delayCommand, whileFailing } from "./hostFaults";
import { startAiSuite, toastWith, type AiStandIn, type AiSuite, type Harness } from "./support";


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

async function open() {
  await page.goto(new URL("/features", h.url).toString());
  await page.getByRole("heading", { name: "Features", level: 1 }).waitFor();
  await page.getByTestId("column-count").first().filter({ hasText: /\d/ }).waitFor();
}

const seed = (payload: Record<string, unknown>) =>
  h.invoke<string>("features_upsert", { payload: { status: "idea", priority: 3, effort_estimate: "M", ...payload } });
const column = (status: string) => page.getByTestId(`column-${status}`);
const names = (status: string) => column(status).getByTestId("feature-card").locator("p.font-medium").allInnerTexts();
const stored = async (id: string) => (await h.invoke<Row[]>("features_list")).find((f) => f.id === id)!;
const toast = (text: string) => toastWith(page, text);

async function center(selector: ReturnType<Page["locator"]>) {
  const box = (await selector.boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** Presses on a card's grip handle and returns it, still held. */
async function grab(name: string) {
  const handle = page.getByRole("button", { name: `Move ${name}` });
  const start = await center(handle);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  return start;
}

async function glide(from: { x: number; y: number }, to: { x: number; y: number }) {
  await page.mouse.move(to.x, to.y, { steps: 12 });
  expect(from).toBeTruthy();
}

describe("board", () => {
  it("puts cards in their status columns in host order with counts and badges", async () => {
    await seed({ name: "Urgent", priority: 2, description: "Fix login", order_index: 0 });
    await seed({ name: "Normal", priority: 3, order_index: 1, effort_estimate: "L" });
    await seed({ name: "Later", priority: 4, order_index: 1, status: "spec", effort_estimate: null });
    await seed({ name: "Done", status: "shipped" });
    const painId = await h.invoke<string>("pains_upsert", { payload: { description: "p", frequency_count: 1, priority: 3 } });
    const linked = await seed({ name: "Linked", status: "building" });
    await h.invoke("features_link_pain", { featureId: linked, painId });
    await open();
    expect(await page.getByText("5 total · 1 shipped").count()).toBe(1);
    expect(await page.locator("[data-testid^=column-] h2").allInnerTexts()).toEqual([
      "IDEA",
      "SPEC'D",
      "BUILDING",
      "SHIPPED",
      "KILLED",
    ]);
    expect(await names("idea")).toEqual(["Urgent", "Normal"]);
    expect(await column("idea").getByTestId("column-count").innerText()).toBe("2");
    expect(await column("killed").getByTestId("column-count").innerText()).toBe("0");
    const badges = async (name: string) =>
      page
        .locator(`[data-testid=feature-card]:has-text("${name}") [data-tone]`)
        .evaluateAll((els) => els.map((e) => `${e.textContent}:${e.getAttribute("data-tone")}`));
    expect(await badges("Urgent")).toEqual(["P2:danger", "M:muted"]);
    expect(await badges("Normal")).toEqual(["P3:warning", "L:muted"]);
    expect(await badges("Later")).toEqual(["P4:muted"]);
    expect(await badges("Linked")).toEqual(["P3:warning", "M:muted", "1 pains:accent"]);
    expect(await column("idea").getByText("Fix login").count()).toBe(1);
  });
});

describe("first load", () => {
  it("a failed first load shows the host's text and empty columns", async () => {
    await seed({ name: "Dark mode" });
    await whileFailing(page, "features_list", "database error: disk I/O error", open);
    expect(await page.getByTestId("column-count").allInnerTexts()).toEqual(["0", "0", "0", "0", "0"]);
    expect(await page.getByTestId("feature-card").count()).toBe(0);
  });
});

describe("drag and drop", () => {
  it("a move the host refuses shows its text and puts the card back", async () => {
    const id = await seed({ name: "Dark mode" });
    await open();
    await whileFailing(page, "features_upsert", "database error: database is locked", async () => {
      const start = await grab("Dark mode");
      await glide(start, await center(column("building")));
      await page.mouse.up();
    });
    await expect.poll(() => names("idea")).toEqual(["Dark mode"]);
    expect(await names("building")).toEqual([]);
    expect((await stored(id)).status).toBe("idea");
  });

  it("keeps each card of a long column to its one-line name and two-line description, edge to edge", async () => {
    const long = "Import every listing from the brokerage spreadsheet and keep them in sync both ways";
    await Promise.all(
      Array.from({ length: 100 }, (_, i) =>
        seed({ name: i === 0 ? long : `Card ${i}`, description: i % 3 === 0 ? "Bring listings in. ".repeat(i % 2 ? 1 : 12) : null, order_index: i }),
      ),
    );
    await open();
    const cards = column("idea").getByTestId("feature-card");
    await cards.first().waitFor();
    const fits = await cards.evaluateAll((els) =>
      els.map((el, i) => {
        const box = el.getBoundingClientRect();
        const next = els[i + 1]?.getBoundingClientRect();
        return { spill: el.scrollHeight - el.clientHeight, gap: next ? Math.round(next.top - box.bottom) : 8 };
      }),
    );
    expect(fits.length).toBeGreaterThan(3);
    for (const fit of fits) expect(fit).toEqual({ spill: 0, gap: 8 });
    const name = cards.first().locator("p.font-medium");
    expect(await name.getAttribute("title")).toBe(long);
    expect(await name.evaluate((p) => p.clientHeight)).toBe(20);
  });
  it("a long column reuses card elements while scrolling; the card dragged stays itself until dropped", async () => {
    const ids = await Promise.all(Array.from({ length: 100 }, (_, i) => seed({ name: `Card ${i}`, order_index: i })));
    await open();
    const cards = column("idea").getByTestId("feature-card");
    await cards.first().waitFor();
    const scroller = column("idea").locator(".overflow-y-auto");
    // A few cards a frame, as a wheel scrolls (a jump would replace every card at once).
    const glideBy = (by: number) =>
      scroller.evaluate(async (el, d) => {
        for (let moved = 0; moved < Math.abs(d); moved += 90) {
          el.scrollTop += Math.sign(d) * 90;
          await new Promise((r) => requestAnimationFrame(r));
        }
      }, by);
    /** The drawn cards top to bottom: the name shown, the handle's name, whether it is lifted. */
    const drawn = () =>
      cards.evaluateAll((els) =>
        els
          .map((el) => ({ el, top: el.getBoundingClientRect().top }))
          .sort((a, b) => a.top - b.top)
          .map(({ el }) => ({
            name: el.querySelector("p")!.textContent,
            handle: el.querySelector("button")!.getAttribute("aria-label"),
            lifted: el.classList.contains("opacity-40"),
          })),
      );
    const marked = await cards.evaluateAll((els) => els.map((el) => ((el as HTMLElement).dataset.mark = "first")).length);

    await glideBy(2400);
    const shown = await drawn();
    const at = shown.map((c) => Number(c.name!.slice(5)));
    expect(at[0]).toBeGreaterThan(10);
    expect(at).toEqual(at.map((_, k) => at[0] + k));
    for (const c of shown) expect(c).toEqual({ name: c.name, handle: `Move ${c.name}`, lifted: false });
    expect(await page.locator("[data-mark=first]").count()).toBe(marked);

    // Lift a card, drop the focus (not every engine focuses a pressed button), and scroll it far away.
    const pick = `Card ${at[3]}`;
    const start = await grab(pick);
    await page.mouse.move(start.x + 6, start.y + 30, { steps: 4 });
    await page.getByTestId("drag-overlay").waitFor();
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await glideBy(1500);
    const lifted = (await drawn()).filter((c) => c.lifted || c.name === pick);
    expect(lifted).toEqual([{ name: pick, handle: `Move ${pick}`, lifted: true }]);
    expect(await page.getByTestId("drag-overlay").locator("p").first().innerText()).toBe(pick);

    await glide(start, await center(column("killed")));
    await page.mouse.up();
    await expect.poll(() => names("killed")).toEqual([pick]);
    expect((await stored(ids[at[3]])).status).toBe("killed");
    expect((await drawn()).filter((c) => c.lifted)).toEqual([]);
  });

  it("dragging from Idea to Killed stores the status and moves the card", async () => {
    const id = await seed({ name: "Dark mode" });
    await open();
    const start = await grab("Dark mode");
    const target = await center(column("killed"));
    await glide(start, target);
    await page.getByTestId("drag-overlay").waitFor();
    expect(await column("killed").getAttribute("data-over")).toBe("true");
    await page.mouse.up();
    await expect.poll(() => names("killed")).toEqual(["Dark mode"]);
    expect(await names("idea")).toEqual([]);
    // The card lands before the host's answer, so the stored status is awaited.
    await expect.poll(async () => (await stored(id)).status).toBe("killed");
    await expect.poll(() => page.getByTestId("status-saved").innerText()).toMatch(/^Saved feature status · /);
  });

  it("a 3-pixel move is a click; a drag dropped back on its own column changes nothing", async () => {
    const id = await seed({ name: "Dark mode" });
    await open();
    const before = await stored(id);
    const start = await grab("Dark mode");
    await page.mouse.move(start.x + 3, start.y);
    await page.waitForTimeout(150);
    expect(await page.getByTestId("drag-overlay").count()).toBe(0);
    await page.mouse.up();
    expect(await page.getByTestId("drag-overlay").count()).toBe(0);

    await grab("Dark mode");
    await page.mouse.move(start.x + 6, start.y + 40, { steps: 4 });
    await page.getByTestId("drag-overlay").waitFor();
    await page.mouse.move(start.x + 10, start.y + 120, { steps: 4 });
    await page.mouse.up();
    await page.getByTestId("drag-overlay").waitFor({ state: "detached" });
    await page.waitForTimeout(300);
    expect(await stored(id)).toEqual(before);
    expect(await names("idea")).toEqual(["Dark mode"]);
  });

  it("a card dropped outside every column stays where it was", async () => {
    const id = await seed({ name: "Dark mode", status: "spec" });
    await open();
    const start = await grab("Dark mode");
    const heading = await center(page.getByRole("heading", { name: "Features", level: 1 }));
    await glide(start, heading);
    await page.mouse.up();
    await page.waitForTimeout(300);
    expect((await stored(id)).status).toBe("spec");
    expect(await names("spec")).toEqual(["Dark mode"]);
  });
});

describe("new feature", () => {
  it("a blank name is refused; a new feature is stored with the chosen status, priority and effort", async () => {
    await open();
    await page.getByRole("button", { name: "New feature" }).click();
    const dialog = page.getByRole("dialog", { name: "New feature" });
    expect(await page.evaluate(() => document.activeElement?.id)).toMatch(/name$/);
    await dialog.getByLabel("Notes").fill("from Dana's call");
    await dialog.getByRole("button", { name: "Create" }).click();
    await toast("Name required").waitFor();
    expect(await dialog.getByLabel("Notes").inputValue()).toBe("from Dana's call");

    await dialog.getByLabel("Name").fill("CSV import");
    await dialog.getByLabel("One-line description").fill("Bring listings in from a spreadsheet");
    for (const [label, option] of [
      ["Status", "Building"],
      ["Priority", "P1"],
      ["Effort", "L"],
    ]) {
      await dialog.getByLabel(label).click();
      await page.getByRole("option", { name: option, exact: true }).click();
    }
    await dialog.getByRole("button", { name: "Create" }).click();
    await dialog.waitFor({ state: "detached" });
    await expect.poll(() => names("building")).toEqual(["CSV import"]);
    const [f] = await h.invoke<Row[]>("features_list");
    expect(f).toMatchObject({
      name: "CSV import",
      description: "Bring listings in from a spreadsheet",
      status: "building",
      priority: 1,
      effort_estimate: "L",
      notes: "from Dana's call",
      order_index: 0,
    });
  });

  it("a save the host refuses shows its text and keeps the dialog with what was typed", async () => {
    await open();
    await page.getByRole("button", { name: "New feature" }).click();
    const dialog = page.getByRole("dialog", { name: "New feature" });
    await dialog.getByLabel("Name").fill("CSV import");
    await dialog.getByLabel("Notes").fill("from Dana's call");
    await whileFailing(page, "features_upsert", "database error: database is locked", () =>
      dialog.getByRole("button", { name: "Create" }).click(),
    );
    expect(await dialog.getByLabel("Name").inputValue()).toBe("CSV import");
    expect(await dialog.getByLabel("Notes").inputValue()).toBe("from Dana's call");
    expect(await h.invoke<Row[]>("features_list")).toHaveLength(0);
    await dialog.getByRole("button", { name: "Create" }).click();
    await dialog.waitFor({ state: "detached" });
    await expect.poll(() => names("idea")).toEqual(["CSV import"]);
  });

  it("Ctrl+N opens the dialog", async () => {
    await open();
    await page.keyboard.press("Control+n");
    await page.getByRole("dialog", { name: "New feature" }).waitFor();
  });
});

describe("prioritise with AI", () => {
  it("sends features in board order with the top pains and writes only the returned ranks", async () => {
    const ids: string[] = [];
    for (const [i, name] of ["A", "B", "C", "D", "E"].entries()) {
      ids.push(await seed({ name, description: i === 0 ? "first" : null, order_index: i + 10 }));
    }
    const painId = await h.invoke<string>("pains_upsert", { payload: { description: "Slow sync", frequency_count: 4, priority: 3 } });
    await h.invoke("features_link_pain", { featureId: ids[1], painId });
    ai.reply = () => ({
      text: "```json\n" + JSON.stringify({ ranking: [{ feature_id: ids[4], rank: 1, reason: "x" }, { feature_id: ids[2], rank: 2, reason: "y" }] }) + "\n```",
      delayMs: 400,
    });
    await open();
    await page.getByRole("button", { name: "Prioritize with AI" }).click();
    await page.getByRole("button", { name: "Prioritizing…" }).waitFor();
    await toast("Priority order applied").waitFor();

    const prompt = ai.requests[0].body.messages[0].content;
    expect(prompt).toContain(
      [
        "Features:",
        `- ${ids[0]} | A | first | linked_pains=0`,
        `- ${ids[1]} | B |  | linked_pains=1`,
        `- ${ids[2]} | C |  | linked_pains=0`,
        `- ${ids[3]} | D |  | linked_pains=0`,
        `- ${ids[4]} | E |  | linked_pains=0`,
        "",
        "Top pains:",
        `- ${painId} | freq=4 | Slow sync`,
      ].join("\n"),
    );
    const order = Object.fromEntries((await h.invoke<Row[]>("features_list")).map((f) => [f.name, f.order_index]));
    expect(order).toEqual({ A: 10, B: 11, C: 2, D: 13, E: 1 });
    await expect.poll(() => names("idea")).toEqual(["E", "C", "A", "B", "D"]);
    expect(await page.getByTestId("status-saved").innerText()).toMatch(/^Saved priority · /);

    // A feature made afterwards has order 0 and shows above the ranked cards.
    await page.getByRole("button", { name: "New feature" }).click();
    await page.getByRole("dialog", { name: "New feature" }).getByLabel("Name").fill("Fresh");
    await page.getByRole("dialog", { name: "New feature" }).getByRole("button", { name: "Create" }).click();
    await expect.poll(() => names("idea")).toEqual(["Fresh", "E", "C", "A", "B", "D"]);
  });

  it.each([
    ["no ranking list", '{"order": []}', "AI reply has no ranking list"],
    ["prose only", "I would start with A.", "AI returned unparseable output. Try again."],
  ])("%s writes nothing and says why", async (_, text, message) => {
    const id = await seed({ name: "A", order_index: 5 });
    ai.reply = () => ({ text });
    await open();
    await page.getByRole("button", { name: "Prioritize with AI" }).click();
    await toast(message).waitFor();
    expect((await stored(id)).order_index).toBe(5);
    expect(await page.getByRole("button", { name: "Prioritize with AI" }).isEnabled()).toBe(true);
  });

  it("a ranking entry naming no feature goes to the host as it is; ranks written before its failure stay", async () => {
    const a = await seed({ name: "A", order_index: 5 });
    const b = await seed({ name: "B", order_index: 6 });
    ai.reply = () => ({
      text: JSON.stringify({
        ranking: [
          { feature_id: b, rank: 1, reason: "x" },
          { feature_id: "not-a-feature", rank: 2, reason: "y" },
          { feature_id: a, rank: 3, reason: "z" },
        ],
      }),
    });
    await open();
    await page.getByRole("button", { name: "Prioritize with AI" }).click();
    // The host refuses to create a nameless feature under that id; the toast says so.
    await page.locator("[data-sonner-toast]").filter({ hasText: /^database error: / }).waitFor();
    expect(await toast("Priority order applied").count()).toBe(0);
    const order = Object.fromEntries((await h.invoke<Row[]>("features_list")).map((f) => [f.name, f.order_index]));
    expect(order).toEqual({ A: 5, B: 1 });
    await expect.poll(() => names("idea")).toEqual(["B", "A"]);
    expect(await page.getByRole("button", { name: "Prioritize with AI" }).isEnabled()).toBe(true);
  });

  it("waits for the board before it can run, rather than finding no features", async () => {
    await seed({ name: "A" });
    const restore = await delayCommand(page, "features_list", 1500);
    try {
      await page.goto(new URL("/features", h.url).toString());
      const button = page.getByRole("button", { name: "Prioritize with AI" });
      await button.waitFor();
      expect(await button.isDisabled()).toBe(true);
      await expect.poll(() => button.isEnabled(), { timeout: 5000 }).toBe(true);
    } finally {
      await restore();
    }
    expect(await toast("No features to prioritize").count()).toBe(0);
    expect(await names("idea")).toEqual(["A"]);
  });

  it("with no features says so after the key check, and sends nothing", async () => {
    await open();
    await page.getByRole("button", { name: "Prioritize with AI" }).click();
    await toast("No features to prioritize").waitFor();
    await h.invoke("anthropic_key_set", { value: "" });
    await page.getByRole("button", { name: "Prioritize with AI" }).click();
    await toast("Connect your Anthropic key in Settings first").waitFor();
    expect(ai.requests).toHaveLength(0);
  });
});
