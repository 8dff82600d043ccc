// The start-up gate in a real browser against the harness and the backend stand-in: the data-reset
// marker, the first run from an empty store to the dashboard, the profile checks and the tour.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { startBackend, useBackend, type Backend } from "./backend";
import { openBrowser, startHarness, toastWith, type Browser, type Harness } from "./support";

let backend: Backend;
let h: Harness;
let b: Browser;
let page: Page;

beforeAll(async () => {
  backend = await startBackend();
  h = await startHarness({ backendUrl: backend.url, firstRun: true });
  b = await openBrowser();
  page = b.page;
});

afterAll(async () => {
  await b?.close();
  await h?.stop();
  await backend?.stop();
});

const MARKER = "0.1.2";
const setting = (key: string) => h.invoke<string | null>("setting_get", { key });
const set = (key: string, value: string) => h.invoke("setting_set", { key, value });
const local = (key: string) => page.evaluate((k) => localStorage.getItem(k), key);
const pathname = () => page.evaluate(() => location.pathname);

/** An empty store that already passed this build's reset, with the tour seen and the team space off. */
async function freshWorkspace() {
  await page.unrouteAll();
  await page.goto(new URL("/marketing", h.url).toString());
  await page.evaluate((m) => {
    localStorage.clear();
    localStorage.setItem("vantoro:data_reset_version", m);
  }, MARKER);
  await h.invoke("db_reset");
  await set("data_reset_version", MARKER);
  await set("onboarding_tour_complete", "1");
  await set("backend_supabase_anon_key", "");
  await backend.reset();
}

async function open(path = "/") {
  await page.goto(new URL(path, h.url).toString());
}

const welcome = () => page.getByRole("button", { name: "Get started" });
const profileHeading = () => page.getByRole("heading", { name: "Tell Vantoro about you" });
const progressBars = () => page.getByRole("list", { name: /^Step \d of \d$/ }).locator("li");
const tour = () => page.getByRole("dialog", { name: /^Tour step \d+ of 12$/ });

interface Profile {
  name: string;
  dob: string;
  role?: string;
  company: string;
  product: string;
  business: string;
}

const MIRA: Profile = {
  name: "  Mira Castell ",
  dob: "1990-04-02",
  company: "Acme Inc.",
  product: "Homequill",
  business: " Scheduling for small landlords; paid monthly. ",
};

/** Types the profile with the keyboard alone, from the focused name field, and submits with Enter. */
async function typeProfile(p: Profile) {
  const fill = async (label: string, value: string) => {
    await page.getByLabel(label, { exact: true }).fill(value);
  };
  await fill("Full name", p.name);
  await fill("Date of birth", p.dob);
  if (p.role !== undefined) await fill("Role", p.role);
  await fill("Company / brand", p.company);
  await fill("Product", p.product);
  await fill("What is this business?", p.business);
  await page.getByLabel("Product", { exact: true }).press("Enter");
}

/** The local date `years` years before today in the page's own calendar, shifted by `days`. */
const birthday = (years: number, days = 0) =>
  page.evaluate(
    ([y, d]) => {
      const t = new Date();
      const b = new Date(t.getFullYear() - y, t.getMonth(), t.getDate() + d);
      const p = (n: number) => String(n).padStart(2, "0");
      return `${b.getFullYear()}-${p(b.getMonth() + 1)}-${p(b.getDate())}`;
    },
    [years, days],
  );

beforeEach(freshWorkspace);

describe("data-reset marker", () => {
  it("a start without the marker empties the store once, clears page storage and records the marker", async () => {
    await h.invoke("decisions_upsert", { payload: { date: "2026-01-02", summary: "Kept from an older build" } });
    await set("data_reset_version", "");
    await page.evaluate(() => {
      localStorage.clear();
      localStorage.setItem("vantoro:theme", "light");
    });
    await open("/");
    await welcome().waitFor();
    expect(await h.invoke("decisions_list")).toEqual([]);
    expect(await local("vantoro:data_reset_version")).toBe(MARKER);
    expect(await local("vantoro:theme")).toBeNull();
    expect(await setting("data_reset_version")).toBe(MARKER);

    // Not a second time: what is written now survives the next start.
    await h.invoke("decisions_upsert", { payload: { date: "2026-01-02", summary: "Written after the reset" } });
    await open("/");
    await welcome().waitFor();
    expect((await h.invoke<{ summary: string }[]>("decisions_list")).map((d) => d.summary)).toEqual(["Written after the reset"]);
  });

  it("a database that passed the reset is kept when only the page storage was lost", async () => {
    await h.invoke("decisions_upsert", { payload: { date: "2026-01-02", summary: "Still mine" } });
    await page.evaluate(() => localStorage.clear());
    await open("/");
    await welcome().waitFor();
    expect((await h.invoke<{ summary: string }[]>("decisions_list")).map((d) => d.summary)).toEqual(["Still mine"]);
    expect(await local("vantoro:data_reset_version")).toBe(MARKER);
  });

  it("a different marker resets as well", async () => {
    await page.evaluate(() => localStorage.setItem("vantoro:data_reset_version", "0.1.1"));
    await set("data_reset_version", "0.1.1");
    await set("profile_complete", "1");
    await open("/");
    await welcome().waitFor();
    expect(await setting("profile_complete")).toBeNull();
  });
});

describe("first run", () => {
  it("with the team space switched off: welcome, then profile, two bars and no Back", async () => {
    await open("/");
    await welcome().waitFor();
    expect(await progressBars().count()).toBe(2);
    await page.keyboard.press("Enter"); // "Get started" holds the focus
    await profileHeading().waitFor();
    expect(await progressBars().evaluateAll((bars) => bars.map((b) => b.getAttribute("data-filled")))).toEqual([
      "true",
      "true",
    ]);
    expect(await page.getByRole("button", { name: "Back" }).count()).toBe(0);
    expect(await page.getByLabel("Role", { exact: true }).inputValue()).toBe("Solo founder");
  });

  it("from an empty store through sign-up and the profile to the dashboard, keyboard only", async () => {
    await useBackend(h, backend);
    await open("/");
    await welcome().waitFor();
    expect(await progressBars().count()).toBe(3);
    await page.keyboard.press("Enter");

    await page.getByRole("heading", { name: "Create your account" }).waitFor();
    await page.getByRole("button", { name: "Back" }).waitFor();
    await page.getByLabel("Email", { exact: true }).fill("  Mira@Example.test ");
    await page.getByLabel("Password", { exact: true }).fill("abcdefg1");
    await page.getByLabel("Confirm password", { exact: true }).fill("abcdefg1");
    await page.getByLabel("Confirm password", { exact: true }).press("Enter");
    await toastWith(page, "Account created").waitFor();

    await profileHeading().waitFor();
    await expect.poll(() => setting("backend_account_kind")).toBe("normal");
    // Back from the profile goes to the sign-in step while sign-in is part of the run.
    await page.getByRole("button", { name: "Back" }).click();
    await page.getByRole("heading", { name: "Create your account" }).waitFor();
    await page.getByRole("button", { name: "Back" }).click();
    await welcome().click();
    await page.getByRole("heading", { name: "Create your account" }).waitFor();
    await page.getByRole("button", { name: "Already have an account? Sign in" }).click();
    await page.getByLabel("Email", { exact: true }).fill("mira@example.test");
    await page.getByLabel("Password", { exact: true }).fill("abcdefg1");
    await page.getByLabel("Password", { exact: true }).press("Enter");
    await toastWith(page, "Signed in").waitFor();

    await profileHeading().waitFor();
    expect(await page.evaluate(() => document.activeElement?.id)).toBe("profile-name");
    await typeProfile(MIRA);
    await toastWith(page, "Profile saved").waitFor();
    // The tour follows the saved profile; Escape ends it and marks it done.
    await tour().waitFor();
    expect(await setting("onboarding_tour_complete")).toBe("0");
    await page.keyboard.press("Escape");
    await tour().waitFor({ state: "hidden" });
    await expect.poll(() => setting("onboarding_tour_complete")).toBe("1");
    await page.getByRole("heading", { name: /, Mira Castell$/ }).waitFor();
    expect(
      await Promise.all(
        ["profile_name", "profile_dob", "profile_role", "profile_company", "profile_product", "profile_business", "profile_complete"].map(
          setting,
        ),
      ),
    ).toEqual(["Mira Castell", "1990-04-02", "Solo founder", "Acme Inc.", "Homequill", "Scheduling for small landlords; paid monthly.", "1"]);

    // Signed in with the profile done: the next start goes straight to the shell, offline as well.
    await open("/");
    await page.getByTestId("topbar").waitFor();
    expect(await welcome().count()).toBe(0);
    await page.route(`${backend.url}/**`, (r) => r.abort("internetdisconnected"));
    await open("/");
    await page.getByTestId("topbar").waitFor();
    expect(await welcome().count()).toBe(0);
  }, 120_000);

  it("after the first run, a configured team space with nobody signed in still opens the workspace", async () => {
    await useBackend(h, backend);
    await set("profile_complete", "1");
    await set("profile_name", "Mira Castell");
    await open("/");
    await page.getByRole("heading", { name: /, Mira Castell$/ }).waitFor();
    expect(await welcome().count()).toBe(0);
  });

  it("resumes at the profile when one was begun and nothing else is missing", async () => {
    await set("profile_name", "Mira Castell");
    await open("/");
    await profileHeading().waitFor();
    await expect.poll(() => page.getByLabel("Full name", { exact: true }).inputValue()).toBe("Mira Castell");
  });
});

describe("team space unreachable at start", () => {
  it.each([
    ["the network refuses the project", "refused"],
    ["the project's address is outside the page's policy", "policy"],
  ])("%s: the workspace still opens, and a first run skips the sign-in step", async (_name, how) => {
    if (how === "refused") {
      await useBackend(h, backend);
      await page.route(`${backend.url}/**`, (r) => r.abort("connectionrefused"));
    } else {
      await set("backend_supabase_url", "http://127.0.0.1:9");
      await set("backend_supabase_anon_key", backend.anonKey);
    }
    await set("profile_complete", "1");
    await set("profile_name", "Mira Castell");
    await open("/");
    await page.getByRole("heading", { name: /, Mira Castell$/ }).waitFor();

    await set("profile_complete", "0");
    await set("profile_name", "");
    await open("/");
    await welcome().waitFor();
    expect(await progressBars().count()).toBe(2);
  });
});

describe("profile checks", () => {
  const long = "x".repeat(81);
  it.each<[string, Partial<Profile>, string]>([
    ["a one-letter name", { name: "A" }, "Your name is required"],
    ["a blank name", { name: "   " }, "Your name is required"],
    ["no date of birth", { dob: "" }, "Enter a valid date of birth (13+ required)"],
    ["no company", { company: "  " }, "Company or brand name is required"],
    ["no product", { product: "" }, "Product name is required"],
    ["nine characters of business", { business: " 123456789 " }, "Add a short description of the business (at least a sentence)"],
  ])("%s is refused", async (_name, change, text) => {
    await open("/");
    await welcome().click();
    await typeProfile({ ...MIRA, ...change });
    await toastWith(page, text).waitFor();
    await profileHeading().waitFor();
    expect(await setting("profile_complete")).toBeNull();
  });

  it("stored values fill the form; an 81-character name and an unreal date are refused; 13 today passes", async () => {
    await set("profile_name", long);
    await set("profile_dob", "2010-13-01");
    await set("profile_company", "Acme Inc.");
    await open("/");
    await profileHeading().waitFor();
    await expect.poll(() => page.getByLabel("Company / brand", { exact: true }).inputValue()).toBe("Acme Inc.");
    await page.getByLabel("Full name", { exact: true }).press("Enter");
    await toastWith(page, "Name too long").waitFor();

    await page.getByLabel("Full name", { exact: true }).fill("Mira Castell");
    await page.getByLabel("Product", { exact: true }).fill("Homequill");
    await page.getByLabel("What is this business?", { exact: true }).fill("1234567890");
    await page.getByLabel("Product", { exact: true }).press("Enter");
    await toastWith(page, "Enter a valid date of birth (13+ required)").waitFor();

    await page.getByLabel("Date of birth", { exact: true }).fill(await birthday(13, 1));
    await page.getByLabel("Product", { exact: true }).press("Enter");
    await expect.poll(() => toastWith(page, "Enter a valid date of birth (13+ required)").count()).toBeGreaterThan(0);
    expect(await setting("profile_complete")).toBeNull();

    const thirteen = await birthday(13);
    await page.getByLabel("Date of birth", { exact: true }).fill(thirteen);
    // Ctrl+Enter in the description submits as well.
    await page.getByLabel("What is this business?", { exact: true }).press("Control+Enter");
    await toastWith(page, "Profile saved").waitFor();
    await page.getByTestId("topbar").waitFor();
    expect(await setting("profile_dob")).toBe(thirteen);
    expect(await setting("profile_business")).toBe("1234567890");
  });

  it("a failed save keeps the values on the profile step", async () => {
    await open("/");
    await welcome().click();
    await profileHeading().waitFor();
    await page.route("**/invoke", async (route) => {
      const body = route.request().postDataJSON() as { cmd?: string; args?: { key?: string } };
      if (body.cmd === "setting_set" && body.args?.key === "profile_complete") {
        await route.fulfill({ contentType: "application/json", body: JSON.stringify({ err: "database error: disk I/O error" }) });
      } else await route.continue();
    });
    await typeProfile(MIRA);
    await toastWith(page, "database error: disk I/O error").waitFor();
    await expect.poll(() => page.getByLabel("Company / brand", { exact: true }).inputValue()).toBe("Acme Inc.");
    expect(await page.getByRole("button", { name: "Enter Vantoro" }).isEnabled()).toBe(true);
  });
});

describe("boot screen", () => {
  it("shows while the check runs, with the title bar where the shell has it", async () => {
    await set("profile_complete", "1");
    let release = () => {};
    const held = new Promise<void>((r) => (release = r));
    await page.route("**/invoke", async (route) => {
      const body = route.request().postDataJSON() as { cmd?: string; args?: { key?: string } };
      if (body.args?.key === "profile_complete") await held;
      await route.continue();
    });
    await open("/");
    await page.getByRole("status", { name: "Vantoro booting" }).waitFor();
    expect(await page.getByText("Vantoro booting").textContent()).toBe("Vantoro booting");
    const booting = await page.getByTestId("titlebar").boundingBox();
    await page.getByTestId("titlebar").evaluate((el) => el.setAttribute("data-seen-booting", ""));
    release();
    await page.getByTestId("topbar").waitFor();
    // The same title bar, in the same place: nothing is drawn again or moves.
    expect(await page.getByTestId("titlebar").getAttribute("data-seen-booting")).toBe("");
    expect(await page.getByTestId("titlebar").boundingBox()).toEqual(booting);
  });
});

describe("tour", () => {
  const STEPS: [string, string][] = [
    ["/", "Today"],
    ["/schedule", "Schedule"],
    ["/interviews", "Interviews"],
    ["/features", "Features"],
    ["/build-log", "Build log"],
    ["/customers", "Customers"],
    ["/decisions", "Decisions"],
    ["/github", "GitHub"],
    ["/launch", "Launch"],
    ["/results", "Results"],
    ["/settings", "Settings"],
    ["/", "You're set"],
  ];

  /** A workspace whose tour is due: it opens by itself shortly after the shell. */
  async function openWithTourDue() {
    await set("profile_complete", "1");
    await set("profile_name", "Mira Castell");
    await set("onboarding_tour_complete", "0");
    await open("/decisions");
    await tour().waitFor();
  }

  it("walks every step with the arrow keys, each on its page, and Finish marks it done", async () => {
    await openWithTourDue();
    const back = page.getByRole("button", { name: "Back" });
    expect(await back.isDisabled()).toBe(true);
    for (const [i, [route, title]] of STEPS.entries()) {
      await page.getByRole("dialog", { name: `Tour step ${i + 1} of 12` }).waitFor();
      await tour().getByRole("heading", { name: title, exact: true }).waitFor();
      await tour().getByText(`Step ${i + 1} / 12`).waitFor();
      await expect.poll(pathname).toBe(route);
      if (i < STEPS.length - 1) await page.keyboard.press("ArrowRight");
    }
    await tour().getByText("Ctrl+K search · Ctrl+; ask · Ctrl+1–0 nav").waitFor();
    await page.keyboard.press("ArrowLeft");
    await page.getByRole("dialog", { name: "Tour step 11 of 12" }).waitFor();
    await expect.poll(pathname).toBe("/settings");
    // The shell's shortcuts rest while the tour is open.
    await page.keyboard.press("Control+k");
    expect(await page.getByTestId("command-palette").count()).toBe(0);
    await page.keyboard.press("ArrowRight");
    // Enter presses the focused main button, which reads Finish on the last step.
    await page.getByRole("button", { name: "Finish" }).waitFor();
    await expect.poll(pathname).toBe("/");
    await page.keyboard.press("Enter");
    await tour().waitFor({ state: "hidden" });
    await expect.poll(() => setting("onboarding_tour_complete")).toBe("1");
    expect(await pathname()).toBe("/");

    await open("/");
    await page.getByTestId("topbar").waitFor();
    await page.waitForTimeout(900);
    expect(await tour().count()).toBe(0);
  }, 150_000); // twelve pages load one after the other

  it("replayed from Settings starts at step 1; Skip at step 5 stays on that page", async () => {
    await set("profile_complete", "1");
    await set("onboarding_tour_complete", "1");
    await open("/settings");
    await page.getByRole("tab", { name: "About", exact: true }).click();
    await page.getByRole("button", { name: "Start tour" }).click();
    await page.getByRole("dialog", { name: "Tour step 1 of 12" }).waitFor();
    await expect.poll(pathname).toBe("/");
    for (let i = 0; i < 4; i++) await page.getByRole("button", { name: "Next" }).click();
    await page.getByRole("dialog", { name: "Tour step 5 of 12" }).waitFor();
    await page.getByRole("button", { name: "Skip tour" }).click();
    await tour().waitFor({ state: "hidden" });
    expect(await pathname()).toBe("/build-log");
    await expect.poll(() => setting("onboarding_tour_complete")).toBe("1");
  }, 120_000);

  it("a click on the backdrop ends it too", async () => {
    await openWithTourDue();
    await page.mouse.click(40, 400);
    await tour().waitFor({ state: "hidden" });
    await expect.poll(() => setting("onboarding_tour_complete")).toBe("1");
  });
});
