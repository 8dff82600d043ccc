// The schedule page in a real browser against the harness: grid, drawer, consent, types, and what
// each action stores, in the current week (the page's clock is the real one: panels animate on it).
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { usePageSuite, type Browser, type Harness } from "./support";

let h: Harness;
let b: Browser;
let page: Page;

const addDays = (d: Date, n: number) => new Date(d.getFullYear(), d.getMonth(), d.getDate() + n, d.getHours(), d.getMinutes());
const today0 = new Date(new Date().setHours(0, 0, 0, 0));
const MONDAY = addDays(today0, -((today0.getDay() + 6) % 7));
const longDay = (d: Date) => d.toLocaleDateString("en-US", { weekday: "long", month: "long", day: "numeric" });
const two = (n: number) => String(n).padStart(2, "0");
/** What a local date-and-time field shows for `d`. */
const field = (d: Date) => `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}T${two(d.getHours())}:${two(d.getMinutes())}`;
const currentHour = (d: Date) => new Date(new Date(d).setMinutes(0, 0, 0));
/** Day `n` of the current week (0 is Monday) at a local time. */
const local = (n: number, hh = 0, mm = 0) => {
  const d = addDays(MONDAY, n);
  d.setHours(hh, mm, 0, 0);
  return d;
};
const weekTitle = (n = 0) => `${longDay(addDays(MONDAY, 7 * n))} — ${longDay(addDays(MONDAY, 7 * n + 6))}`;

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
  all_day: number;
}

usePageSuite((s) => ({ h, b, page } = s), { resetEach: true });

const stored = () => h.invoke<Stored[]>("schedule_list", { fromIso: null, toIso: null });
const seed = (over: Partial<Stored> & { title: string; start_iso: string }) => h.invoke<string>("schedule_upsert", { payload: over });

async function open() {
  await page.goto(new URL("/schedule", h.url).toString());
  await page.getByTestId("shown-count").filter({ hasText: "shown" }).waitFor();
}

const column = (d: number) => page.locator(`[data-testid=day-column][data-day="${local(d).toDateString()}"]`);
const drawer = () => page.getByTestId("event-drawer");
/** Waits until the drawer has slid in: clicks on a moving panel miss. */
async function drawerOpen(title: "New event" | "Edit event") {
  await drawer().getByText(title).waitFor();
  await expect.poll(() => drawer().evaluate((e) => getComputedStyle(e).transform)).toBe("none");
}
const toast = (text: string) => page.locator("[data-sonner-toast]", { hasText: text });

describe("grid", () => {
  it("shows the week from Monday, scrolled to 08:00, with today's column marked", async () => {
    await open();
    await expect.poll(() => page.getByRole("heading", { level: 1 }).textContent()).toBe("Schedule");
    await page.getByText(weekTitle(0)).waitFor();
    expect(await page.getByTestId("day-column").count()).toBe(7);
    expect(await page.getByTestId("shown-count").textContent()).toBe("0 events shown");
    expect(await page.getByTestId("schedule-scroll").evaluate((e) => e.scrollTop)).toBe(384);
    expect(await page.locator("[data-testid=day-heading][aria-current=date]").textContent()).toContain(String(new Date().getDate()));
    await page.getByText("Click an hour slot in the grid to create an event.").waitFor();
    expect(await page.getByTestId("now-line").count()).toBe(1);
  });

  it("draws each event on the day of its stored start with the block geometry", async () => {
    await seed({ title: "Open end", start_iso: local(2, 9, 30).toISOString() });
    await seed({ title: "Short", start_iso: local(3, 10).toISOString(), end_iso: local(3, 10, 10).toISOString() });
    await seed({ title: "Daily standup", start_iso: local(-7, 9).toISOString(), recurrence: "daily" });
    await seed({ title: "Late", start_iso: local(6, 23).toISOString(), end_iso: local(7, 1).toISOString() });
    await open();
    expect(await page.getByTestId("shown-count").textContent()).toBe("3 events shown");
    const geometry = async (d: number, title: string) => {
      const col = (await column(d).boundingBox())!;
      const box = (await column(d).getByTestId("event-block").filter({ hasText: title }).boundingBox())!;
      return [Math.round(box.y - col.y), Math.round(box.height * 10) / 10];
    };
    expect(await geometry(2, "Open end")).toEqual([456, 34]);
    expect(await geometry(3, "Short")).toEqual([480, 17.2]);
    // Stored last Monday as daily: not expanded onto this week's grid.
    expect(await page.getByText("Daily standup").count()).toBe(0);
    // A block that crosses midnight starts in its start day's column.
    expect(await column(6).getByText("Late").count()).toBe(1);
  });

  it("moves by week and day, and Today comes back", async () => {
    await open();
    await page.getByRole("button", { name: "Next week" }).click();
    await page.getByText(weekTitle(1)).waitFor();
    await page.getByRole("tab", { name: "Day" }).click();
    const today = new Date();
    await page.getByText(longDay(today), { exact: true }).waitFor();
    await page.getByRole("button", { name: "Previous day" }).click();
    await page.getByText(longDay(addDays(today, -1)), { exact: true }).waitFor();
    expect(await page.getByTestId("day-column").count()).toBe(1);
    await page.getByRole("button", { name: "Today" }).click();
    await page.getByText(longDay(today), { exact: true }).waitFor();
    await page.getByRole("tab", { name: "Week" }).click();
    await page.getByText(weekTitle(0)).waitFor();
  });
});

describe("creating and editing", () => {
  it("the Wednesday 14:00 cell opens a one-hour event with the default reminder and saves it", async () => {
    await open();
    await column(2).getByRole("button", { name: "Create at 14:00" }).click();
    await drawerOpen("New event");
    expect(await drawer().getByLabel("Start", { exact: true }).inputValue()).toBe(field(local(2, 14)));
    expect(await drawer().getByLabel("End", { exact: true }).inputValue()).toBe(field(local(2, 15)));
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
      start_iso: local(2, 14).toISOString(),
      end_iso: local(2, 15).toISOString(),
      recurrence: "none",
      notify_before_min: 5,
      full_screen: 0,
      os_notify: 1,
    });
    await column(2).getByText("Investor call").waitFor();
    expect(await page.getByTestId("upcoming-card").count()).toBe(local(2, 14) >= new Date() ? 1 : 0);
    await page.getByTestId("status-saved").waitFor();
    expect(await page.getByTestId("status-saved").textContent()).toContain("schedule");
  });

  it("refuses a blank title and keeps what was typed", async () => {
    await open();
    await page.getByRole("button", { name: "New event" }).click();
    await drawerOpen("New event");
    expect(await drawer().getByLabel("Start", { exact: true }).inputValue()).toBe(field(currentHour(new Date())));
    await drawer().getByPlaceholder("What's happening").fill("   ");
    await drawer().getByPlaceholder("Notes, links, context…").fill("keep me");
    await drawer().getByRole("button", { name: "Save" }).click();
    await toast("Title is required").waitFor();
    expect(await drawer().getByPlaceholder("Notes, links, context…").inputValue()).toBe("keep me");
    expect(await stored()).toEqual([]);
  });

  it("edits every field, clears the end, and deletes after confirmation", { timeout: 150_000 }, async () => {
    const id = await seed({ title: "Gym", start_iso: local(3, 18).toISOString(), end_iso: local(3, 19).toISOString() });
    await open();
    await column(3).getByText("Gym").click();
    await drawerOpen("Edit event");
    await drawer().getByRole("radio", { name: "Deep work" }).click();
    await drawer().getByLabel("End", { exact: true }).fill("");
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

    await column(3).getByText("Gym").click();
    await drawerOpen("Edit event");
    await drawer().getByRole("button", { name: "Delete" }).click();
    await page.getByRole("alertdialog").or(page.getByRole("dialog", { name: "Delete this event?" })).first().waitFor();
    await page.getByRole("dialog", { name: "Delete this event?" }).getByRole("button", { name: "Delete" }).click();
    await drawer().waitFor({ state: "detached" });
    expect(await stored()).toEqual([]);
    expect(await column(3).getByTestId("event-block").count()).toBe(0);
  });

  it("Ctrl+N opens a new event on the current hour", async () => {
    await open();
    await page.locator("body").click({ position: { x: 5, y: 300 } });
    await page.keyboard.press("Control+n");
    await drawerOpen("New event");
    expect(await drawer().getByLabel("Start", { exact: true }).inputValue()).toBe(field(currentHour(new Date())));
  });
});

describe("full-screen consent", () => {
  it("bedtime turns full-screen on, the first save asks once, later saves go through", { timeout: 150_000 }, async () => {
    await open();
    await column(2).getByRole("button", { name: "Create at 22:00" }).click();
    await drawerOpen("New event");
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

    await column(3).getByRole("button", { name: "Create at 22:00" }).click();
    await drawerOpen("New event");
    await drawer().getByPlaceholder("What's happening").fill("Again");
    await drawer().getByRole("radio", { name: "Bedtime" }).click();
    await drawer().getByRole("button", { name: "Save" }).click();
    await drawer().waitFor({ state: "detached" });
    expect((await stored()).map((e) => e.title)).toEqual(["Lights out", "Again"]);
  });
});

describe("event types", () => {
  it("adds custom types with derived keys, uses them, and removes them", { timeout: 150_000 }, async () => {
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

    await column(4).getByRole("button", { name: "Create at 19:00" }).click();
    await drawerOpen("New event");
    await drawer().getByRole("radio", { name: "Family call" }).click();
    await drawer().getByPlaceholder("What's happening").fill("Mum");
    await drawer().getByRole("button", { name: "Save" }).click();
    await drawer().waitFor({ state: "detached" });
    expect((await stored())[0].kind).toBe("family-call");
  });
});

describe("a crowded day", () => {
  it("folds what does not fit into a \"+N more\" chip that lists the rest and opens each in the drawer", { timeout: 150_000 }, async () => {
    for (let i = 0; i < 30; i++)
      await seed({ title: `Crowd ${i}`, start_iso: local(2, 10, i).toISOString(), end_iso: local(2, 11, i).toISOString() });
    await seed({ title: "Quiet", start_iso: local(2, 15).toISOString(), end_iso: local(2, 16).toISOString() });
    await open();
    expect(await page.getByTestId("shown-count").textContent()).toBe("31 events shown");
    const titleOf = (text: string) => text.replace(/\d\d:\d\d – \d\d:\d\d$/, "");
    const shownTitles = (await column(2).getByTestId("event-block").allTextContents()).map(titleOf);
    // Two lanes of the crowd beside the chip, and the quiet hour on its own.
    expect(shownTitles.filter((t) => t.startsWith("Crowd"))).toHaveLength(2);
    expect(shownTitles).toContain("Quiet");
    const chip = column(2).getByTestId("more-chip");
    expect(await chip.textContent()).toBe("+28 more");

    await chip.focus();
    await page.keyboard.press("Enter");
    const list = page.getByRole("dialog", { name: "28 more events" });
    await list.getByText(longDay(local(2))).waitFor();
    const items = list.getByTestId("more-events").getByRole("button");
    const listed = (await items.allTextContents()).map(titleOf);
    expect([...shownTitles.filter((t) => t !== "Quiet"), ...listed].sort()).toEqual(Array.from({ length: 30 }, (_, i) => `Crowd ${i}`).sort());

    await items.nth(27).click();
    await list.waitFor({ state: "detached" });
    await drawerOpen("Edit event");
    expect(await drawer().getByPlaceholder("What's happening").inputValue()).toBe(listed[27]);
  });

  it("keeps stored all-day events off the hours, in a strip that folds past two", async () => {
    for (const t of ["Offsite", "Holiday", "Conference"])
      await seed({ title: t, start_iso: local(3).toISOString(), end_iso: local(4).toISOString(), all_day: 1 });
    await seed({ title: "Review", start_iso: local(3, 9).toISOString(), end_iso: local(3, 10).toISOString() });
    await open();
    const strip = page.getByTestId("all-day-row");
    const inStrip = await strip.getByTestId("event-block").allTextContents();
    expect(inStrip).toHaveLength(1);
    expect(await strip.getByTestId("more-chip").textContent()).toBe("+2 more");
    // The timed event keeps the whole column width.
    const col = (await column(3).boundingBox())!;
    const review = (await column(3).getByTestId("event-block").filter({ hasText: "Review" }).boundingBox())!;
    expect(review.width).toBeGreaterThan(col.width - 8);
    await strip.getByTestId("more-chip").click();
    const list = page.getByRole("dialog", { name: "2 more events" });
    const listed = (await list.getByRole("button").filter({ hasText: "All day" }).allTextContents()).map((t) => t.replace(/All day$/, ""));
    expect([...inStrip, ...listed].sort()).toEqual(["Conference", "Holiday", "Offsite"]);
  });
});
