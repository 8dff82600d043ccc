// The schedule page in a real browser against the harness: grid, drawer, consent, types, and what
// each action stores. The page's clock is fixed at Wednesday 7 January 2026, 10:00 local time.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, startHarness, type Browser, type Harness } from "./support";

let h: Harness;
let b: Browser;
let page: Page;

const local = (d: number, hh = 0, mm = 0) => new Date(2026, 0, d, hh, mm);
const NOW = local(7, 10);

interface Stored {
  id: string;
  title: string;
  description: string | null;
  kind: string;
  start_iso: string;
  end_iso: string | null;
  recurrence: string;
  notify_before_min: number;
  full_screen: number;
  os_notify: number;
  color: string | null;
}

beforeAll(async () => {
  h = await startHarness();
  b = await openBrowser();
  page = b.page;
  await page.clock.setFixedTime(NOW);
});

afterAll(async () => {
  await b?.close();
  await h?.stop();
});

beforeEach(async () => {
  await h.invoke("db_reset");
});

const stored = () => h.invoke<Stored[]>("schedule_list", { fromIso: null, toIso: null });
const seed = (over: Partial<Stored> & { title: string; start_iso: string }) => h.invoke<string>("schedule_upsert", { payload: over });

async function open() {
  await page.goto(new URL("/schedule", h.url).toString());
  await page.getByTestId("shown-count").filter({ hasText: "shown" }).waitFor();
}

const column = (d: number) => page.locator(`[data-testid=day-column][data-day="${local(d).toDateString()}"]`);
const drawer = () => page.getByTestId("event-drawer");
const toast = (text: string) => page.locator("[data-sonner-toast]", { hasText: text });

describe("grid", () => {
  it("shows the week from Monday, scrolled to 08:00, with today's column marked", async () => {
    await open();
    await expect.poll(() => page.getByRole("heading", { level: 1 }).textContent()).toBe("Schedule");
    await page.getByText("Monday, January 5 — Sunday, January 11").waitFor();
    expect(await page.getByTestId("day-column").count()).toBe(7);
    expect(await page.getByTestId("shown-count").textContent()).toBe("0 events shown");
    expect(await page.getByTestId("schedule-scroll").evaluate((e) => e.scrollTop)).toBe(384);
    expect(await page.locator("[data-testid=day-heading][aria-current=date]").textContent()).toContain("7");
    await page.getByText("Click an hour slot in the grid to create an event.").waitFor();
    expect(await column(7).getByTestId("now-line").count()).toBe(1);
  });

  it("draws each event on the day of its stored start with the block geometry", async () => {
    await seed({ title: "Open end", start_iso: local(7, 9, 30).toISOString() });
    await seed({ title: "Short", start_iso: local(8, 10).toISOString(), end_iso: local(8, 10, 10).toISOString() });
    await seed({ title: "Daily standup", start_iso: new Date(2025, 11, 29, 9).toISOString(), recurrence: "daily" });
    await seed({ title: "Late", start_iso: local(11, 23).toISOString(), end_iso: local(12, 1).toISOString() });
    await open();
    expect(await page.getByTestId("shown-count").textContent()).toBe("3 events shown");
    const geometry = async (d: number, title: string) => {
      const col = (await column(d).boundingBox())!;
      const box = (await column(d).getByTestId("event-block").filter({ hasText: title }).boundingBox())!;
      return [Math.round(box.y - col.y), Math.round(box.height * 10) / 10];
    };
    expect(await geometry(7, "Open end")).toEqual([456, 34]);
    expect(await geometry(8, "Short")).toEqual([480, 17.2]);
    // Stored last Monday (29 Dec) as daily: not expanded onto this week's grid.
    expect(await page.getByText("Daily standup").count()).toBe(0);
    // A block that crosses midnight starts in its start day's column.
    expect(await column(11).getByText("Late").count()).toBe(1);
  });

  it("moves by week and day, and Today comes back", async () => {
    await open();
    await page.getByRole("button", { name: "Next week" }).click();
    await page.getByText("Monday, January 12 — Sunday, January 18").waitFor();
    await page.getByRole("tab", { name: "Day" }).click();
    await page.getByText("Wednesday, January 7", { exact: true }).waitFor();
    await page.getByRole("button", { name: "Previous day" }).click();
    await page.getByText("Tuesday, January 6", { exact: true }).waitFor();
    expect(await page.getByTestId("day-column").count()).toBe(1);
    await page.getByRole("button", { name: "Today" }).click();
    await page.getByText("Wednesday, January 7", { exact: true }).waitFor();
    await page.getByRole("tab", { name: "Week" }).click();
    await page.getByText("Monday, January 5 — Sunday, January 11").waitFor();
  });
});

describe("creating and editing", () => {
  it("the Wednesday 14:00 cell opens a one-hour event with the default reminder and saves it", async () => {
    await open();
    await column(7).getByRole("button", { name: "Create at 14:00" }).click();
    await drawer().getByText("New event").waitFor();
    expect(await drawer().getByLabel("Start").inputValue()).toBe("2026-01-07T14:00");
    expect(await drawer().getByLabel("End").inputValue()).toBe("2026-01-07T15:00");
    expect(await drawer().getByLabel("Notify minutes before").inputValue()).toBe("5");
    await drawer().getByPlaceholder("What's happening").fill("Investor call");
    await drawer().getByRole("button", { name: "Save" }).click();
    await drawer().waitFor({ state: "detached" });
    const [ev] = await stored();
    expect(ev).toMatchObject({
      title: "Investor call",
      description: null,
      kind: "event",
      color: null,
      start_iso: local(7, 14).toISOString(),
      end_iso: local(7, 15).toISOString(),
      recurrence: "none",
      notify_before_min: 5,
      full_screen: 0,
      os_notify: 1,
    });
    await column(7).getByText("Investor call").waitFor();
    expect(await page.getByTestId("upcoming-card").count()).toBe(1);
    await page.getByTestId("status-saved").waitFor();
    expect(await page.getByTestId("status-saved").textContent()).toContain("schedule");
  });

  it("refuses a blank title and keeps what was typed", async () => {
    await open();
    await page.getByRole("button", { name: "New event" }).click();
    expect(await drawer().getByLabel("Start").inputValue()).toBe("2026-01-07T10:00");
    await drawer().getByPlaceholder("What's happening").fill("   ");
    await drawer().getByPlaceholder("Notes, links, context…").fill("keep me");
    await drawer().getByRole("button", { name: "Save" }).click();
    await toast("Title is required").waitFor();
    expect(await drawer().getByPlaceholder("Notes, links, context…").inputValue()).toBe("keep me");
    expect(await stored()).toEqual([]);
  });

  it("edits every field, clears the end, and deletes after confirmation", async () => {
    const id = await seed({ title: "Gym", start_iso: local(8, 18).toISOString(), end_iso: local(8, 19).toISOString() });
    await open();
    await column(8).getByText("Gym").click();
    await drawer().getByText("Edit event").waitFor();
    await drawer().getByRole("radio", { name: "Deep work" }).click();
    await drawer().getByLabel("End").fill("");
    await drawer().getByLabel("Repeats").selectOption({ label: "Weekdays (Mon–Fri)" });
    await drawer().getByRole("radio", { name: "#e66767" }).click();
    await drawer().getByLabel("Notify minutes before").fill("7.8");
    await drawer().getByRole("switch", { name: "Send a desktop notification" }).click();
    await drawer().getByPlaceholder("Notes, links, context…").fill("legs");
    await drawer().getByRole("button", { name: "Save" }).click();
    await drawer().waitFor({ state: "detached" });
    expect((await stored())[0]).toMatchObject({
      id,
      kind: "deep-work",
      end_iso: null,
      recurrence: "weekdays",
      color: "#e66767",
      notify_before_min: 7,
      os_notify: 0,
      description: "legs",
    });

    await column(8).getByText("Gym").click();
    await drawer().getByRole("button", { name: "Delete" }).click();
    await page.getByRole("alertdialog").or(page.getByRole("dialog", { name: "Delete this event?" })).first().waitFor();
    await page.getByRole("dialog", { name: "Delete this event?" }).getByRole("button", { name: "Delete" }).click();
    await drawer().waitFor({ state: "detached" });
    expect(await stored()).toEqual([]);
    expect(await column(8).getByTestId("event-block").count()).toBe(0);
  });

  it("Ctrl+N opens a new event on the current hour", async () => {
    await open();
    await page.locator("body").click({ position: { x: 5, y: 300 } });
    await page.keyboard.press("Control+n");
    await drawer().getByText("New event").waitFor();
    expect(await drawer().getByLabel("Start").inputValue()).toBe("2026-01-07T10:00");
  });
});

describe("full-screen consent", () => {
  it("bedtime turns full-screen on, the first save asks once, later saves go through", async () => {
    await open();
    await column(7).getByRole("button", { name: "Create at 22:00" }).click();
    await drawer().getByPlaceholder("What's happening").fill("Lights out");
    const fullScreen = drawer().getByRole("switch", { name: "Take over the whole screen" });
    await drawer().getByRole("radio", { name: "Bedtime" }).click();
    expect(await fullScreen.getAttribute("aria-checked")).toBe("true");
    await drawer().getByRole("radio", { name: "Meeting" }).click();
    expect(await fullScreen.getAttribute("aria-checked")).toBe("true");
    await drawer().getByText("Disruptive. Vantoro will fill your screen and demand a tap to dismiss. Save work first.").waitFor();

    await drawer().getByRole("button", { name: "Save" }).click();
    const consent = page.getByRole("dialog", { name: "Heads up — this will interrupt you" });
    await consent.getByText("You can turn it off any time in the event's settings.").waitFor();
    await consent.getByRole("button", { name: "Go back" }).click();
    await consent.waitFor({ state: "detached" });
    expect(await drawer().getByPlaceholder("What's happening").inputValue()).toBe("Lights out");
    expect(await stored()).toEqual([]);

    await drawer().getByRole("button", { name: "Save" }).click();
    await consent.getByRole("button", { name: "Got it, continue" }).click();
    await drawer().waitFor({ state: "detached" });
    expect(await stored()).toMatchObject([{ title: "Lights out", kind: "meeting", full_screen: 1 }]);
    expect(await h.invoke("setting_get", { key: "schedule_disruption_ack" })).toBe("1");

    await column(8).getByRole("button", { name: "Create at 22:00" }).click();
    await drawer().getByPlaceholder("What's happening").fill("Again");
    await drawer().getByRole("radio", { name: "Bedtime" }).click();
    await drawer().getByRole("button", { name: "Save" }).click();
    await drawer().waitFor({ state: "detached" });
    expect((await stored()).map((e) => e.title)).toEqual(["Lights out", "Again"]);
  });
});

describe("event types", () => {
  it("adds custom types with derived keys, uses them, and removes them", async () => {
    await open();
    await page.getByRole("button", { name: "Event types" }).click();
    const dialog = page.getByRole("dialog", { name: "Event types" });
    await dialog.getByText("None yet.").waitFor();
    expect(await dialog.getByRole("button", { name: "Add" }).isDisabled()).toBe(true);
    await dialog.getByPlaceholder("Name (e.g. Workout, Family call, Therapy)").fill("Family call");
    await dialog.getByRole("radio", { name: "phone" }).click();
    await dialog.getByRole("radio", { name: "#f472b6" }).click();
    await dialog.getByPlaceholder("Name (e.g. Workout, Family call, Therapy)").press("Enter");
    await toast("Type added").waitFor();
    await dialog.getByPlaceholder("Name (e.g. Workout, Family call, Therapy)").fill("%%%");
    await dialog.getByRole("button", { name: "Add" }).click();
    await dialog.getByText("Custom · 2").waitFor();
    const kinds = JSON.parse((await h.invoke<string>("setting_get", { key: "schedule_custom_kinds" })) ?? "[]");
    expect(kinds[0]).toEqual({ key: "family-call", label: "Family call", iconKey: "phone", color: "#f472b6" });
    expect(kinds[1].key).toMatch(/^custom-[0-9a-z]+$/);
    expect(await dialog.getByPlaceholder("Name (e.g. Workout, Family call, Therapy)").inputValue()).toBe("");

    await dialog.getByRole("button", { name: "Remove %%%" }).click();
    await dialog.getByText("Custom · 1").waitFor();
    await page.keyboard.press("Escape");

    await column(9).getByRole("button", { name: "Create at 19:00" }).click();
    await drawer().getByRole("radio", { name: "Family call" }).click();
    await drawer().getByPlaceholder("What's happening").fill("Mum");
    await drawer().getByRole("button", { name: "Save" }).click();
    await drawer().waitFor({ state: "detached" });
    expect((await stored())[0].kind).toBe("family-call");
  });
});
