// The shell in a real browser against the harness: theme at first paint, sidebar state, keyboard
// rules, the palette's search and the status bar.
import { beforeAll, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { usePageSuite, type Browser, type Harness } from "./support";

let h: Harness;
let b: Browser;
let page: Page;

usePageSuite((s) => ({ h, b, page } = s));

async function open(path = "/") {
  await page.goto(new URL(path, h.url).toString());
  await page.getByTestId("topbar").waitFor();
}

const pathname = () => page.evaluate(() => location.pathname + location.search);
const settle = () => page.waitForTimeout(350);

describe("theme before the first paint", () => {
  beforeAll(async () => {
    await b.context.addInitScript(() => {
      requestAnimationFrame(() => {
        const root = document.documentElement;
        (window as unknown as { __firstFrame: unknown }).__firstFrame = {
          theme: root.getAttribute("data-theme"),
          background: getComputedStyle(root).backgroundColor,
        };
      });
    });
  });

  it.each([
    ["neon", "dark", "rgb(11, 11, 12)"],
    ["space", "space", "rgb(5, 5, 10)"],
    ["apple", "apple", "rgb(251, 251, 253)"],
  ])("stored %s starts as %s", async (stored, theme, background) => {
    await open("/");
    await page.evaluate((v) => localStorage.setItem("vantoro:theme", v), stored);
    await page.reload();
    const first = await page.waitForFunction(() => (window as unknown as { __firstFrame?: unknown }).__firstFrame);
    expect(await first.jsonValue()).toEqual({ theme, background });
  });

  it("the toggle goes from a dark theme to light and stores it", async () => {
    await page.evaluate(() => localStorage.setItem("vantoro:theme", "sci-fi"));
    await open("/");
    await page.getByRole("button", { name: "Switch to light" }).click();
    expect(await page.evaluate(() => [document.documentElement.dataset.theme, localStorage.getItem("vantoro:theme")])).toEqual([
      "light",
      "light",
    ]);
    await page.getByRole("button", { name: "Switch to dark" }).click();
    expect(await page.evaluate(() => localStorage.getItem("vantoro:theme"))).toBe("dark");
  });
});

describe("sidebar", () => {
  const state = () => page.getByTestId("sidebar").getAttribute("data-collapsed");

  it("collapse survives a reload and starts at its narrow width", async () => {
    await page.evaluate(() => localStorage.removeItem("vantoro_sidebar_collapsed"));
    await open("/");
    expect(await state()).toBe("0");
    await page.getByRole("button", { name: "Collapse sidebar" }).click();
    expect(await page.evaluate(() => localStorage.getItem("vantoro_sidebar_collapsed"))).toBe("1");
    await page.reload();
    await page.getByTestId("sidebar").waitFor();
    expect(await state()).toBe("1");
    expect((await page.getByTestId("sidebar").boundingBox())?.width).toBe(68);
    await page.getByRole("button", { name: "Expand sidebar" }).click();
    expect(await page.evaluate(() => localStorage.getItem("vantoro_sidebar_collapsed"))).toBe("0");
  });

  it.each(["0", "true", ""])("a stored %j starts expanded", async (value) => {
    await page.evaluate((v) => localStorage.setItem("vantoro_sidebar_collapsed", v), value);
    await open("/");
    expect(await state()).toBe("0");
    expect((await page.getByTestId("sidebar").boundingBox())?.width).toBe(244);
  });

  it("on /settings the sidebar marks Settings and the top bar shows no route chip", async () => {
    await open("/settings");
    expect(await page.getByRole("link", { name: "Settings" }).getAttribute("aria-current")).toBe("page");
    expect(await page.getByTestId("route-chip").count()).toBe(0);
    await open("/interviews");
    expect(await page.getByTestId("route-chip").innerText()).toBe("Interviews");
  });
});

describe("keyboard", () => {
  it("Ctrl+3 in a text input does nothing, while Ctrl+K there opens the palette", async () => {
    await open("/");
    await page.evaluate(() => {
      const input = document.createElement("input");
      input.id = "probe";
      document.querySelector("[data-testid=page-area]")!.appendChild(input);
      input.focus();
    });
    await page.keyboard.press("Control+3");
    await settle();
    expect(await pathname()).toBe("/");
    await page.keyboard.press("Control+k");
    await page.getByTestId("command-palette").waitFor();
    await page.keyboard.press("Escape");
    await page.getByTestId("command-palette").waitFor({ state: "detached" });
  });

  it("Ctrl+Shift+3 does not navigate; Ctrl+3 outside fields does", async () => {
    await open("/");
    await page.keyboard.press("Control+Shift+3");
    await settle();
    expect(await pathname()).toBe("/");
    await page.keyboard.press("Control+3");
    await page.waitForURL("**/build-log");
    await page.keyboard.press("Control+0");
    await page.waitForURL("**/results");
    await page.keyboard.press("Control+1");
    await page.waitForURL((u) => u.pathname === "/");
  });

  it("Ctrl+N and Ctrl+Shift+N send vantoro:new outside fields only", async () => {
    // A page without a new-record action, so nothing moves the focus into a field in between.
    await open("/no-such-page");
    await page.getByTestId("not-found").waitFor();
    await page.evaluate(() => {
      (window as unknown as { __news: number }).__news = 0;
      window.addEventListener("vantoro:new", () => (window as unknown as { __news: number }).__news++);
    });
    await page.keyboard.press("Control+n");
    await page.keyboard.press("Control+Shift+N");
    await page.evaluate(() => {
      const area = document.createElement("textarea");
      document.querySelector("[data-testid=page-area]")!.appendChild(area);
      area.focus();
    });
    await page.keyboard.press("Control+n");
    expect(await page.evaluate(() => (window as unknown as { __news: number }).__news)).toBe(2);
  });
});

describe("command palette", () => {
  it("lists the fourteen navigation entries while the query is empty", async () => {
    await open("/");
    await page.getByTestId("palette-button").click();
    const options = page.getByTestId("command-palette").getByRole("option");
    await options.first().waitFor();
    expect(await options.count()).toBe(14);
    await options.filter({ hasText: "Customers" }).click();
    await page.waitForURL("**/customers");
    await page.getByTestId("command-palette").waitFor({ state: "detached" });
  });

  it("finds a pain created through the bridge, tags it Signal and opens it by focus", async () => {
    const id = await h.invoke<string>("pains_upsert", {
      payload: { description: "Brokers lose leads after open houses", frequency_count: 2 },
    });
    await open("/");
    await page.keyboard.press("Control+k");
    const palette = page.getByTestId("command-palette");
    await palette.getByRole("combobox").fill("open houses");
    const hit = palette.getByRole("option").filter({ hasText: "Brokers lose leads after open houses" });
    await hit.waitFor();
    expect(await palette.getByText("Results (1)").count()).toBe(1);
    expect(await hit.getByTestId("kind-tag").innerText()).toBe("Signal");
    await page.keyboard.press("Enter");
    await page.waitForURL("**/interviews?focus=*");
    expect(await pathname()).toBe(`/interviews?focus=${id}`);
  });

  it("a query without hits reads No matches, and closing forgets the query", async () => {
    await open("/");
    await page.keyboard.press("Control+k");
    const palette = page.getByTestId("command-palette");
    await palette.getByRole("combobox").fill("zzzz-nothing-like-this");
    await palette.getByText("No matches").waitFor();
    await page.keyboard.press("Control+k");
    await palette.waitFor({ state: "detached" });
    await page.keyboard.press("Control+k");
    expect(await page.getByTestId("command-palette").getByRole("combobox").inputValue()).toBe("");
  });
});

describe("frame", () => {
  it("runs without script errors or security-policy violations", async () => {
    const problems: string[] = [];
    page.on("pageerror", (e) => problems.push("pageerror: " + e.message));
    page.on("console", (m) => {
      if (m.type() === "error") problems.push("console: " + m.text());
    });
    await b.context.addInitScript(() => {
      document.addEventListener("securitypolicyviolation", (e) =>
        console.error(`csp: ${e.violatedDirective} ${e.blockedURI}`),
      );
    });
    await open("/");
    await page.keyboard.press("Control+k");
    await page.getByTestId("command-palette").getByRole("option").first().waitFor();
    await page.keyboard.press("Escape");
    await page.keyboard.press("Control+;");
    await page.getByTestId("assistant-drawer").waitFor();
    await page.keyboard.press("Escape");
    await page.keyboard.press("Control+7");
    await page.waitForURL("**/customers");
    await settle();
    expect(problems).toEqual([]);
  });

  it("the status bar shows the database path and the version", async () => {
    await open("/");
    await page.waitForFunction(() => document.querySelector("[data-testid=status-version]")?.textContent !== "v…");
    expect(await page.getByTestId("status-version").innerText()).toBe("v0.1.3");
    expect(await page.getByTestId("status-path").innerText()).toContain("vantoro.db");
  });

  it("announceSaved shows in the status bar", async () => {
    await open("/");
    await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantoro:saved", { detail: { label: "focus" } })));
    expect(await page.getByTestId("status-saved").innerText()).toMatch(/^Saved focus · \d/);
  });

  // Without a GPU every running animation frame repaints the window, so an idle shell must
  // have none that repeats forever, with or without reduced motion.
  it.each(["no-preference", "reduce"] as const)("an idle shell runs no endless animation (motion: %s)", async (motion) => {
    await page.emulateMedia({ reducedMotion: motion });
    await open("/");
    await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantoro:saved", { detail: { label: "x" } })));
    await settle();
    const endless = await page.evaluate(() =>
      document
        .getAnimations()
        .filter((a) => a.playState === "running" && a.effect?.getComputedTiming().iterations === Infinity)
        .map((a) => (a.effect as KeyframeEffect | null)?.target?.outerHTML.slice(0, 80)),
    );
    expect(endless).toEqual([]);
    await page.emulateMedia({ reducedMotion: "no-preference" });
  });

  it("the clock ticks once a second", async () => {
    await open("/");
    const first = await page.getByTestId("status-clock").innerText();
    await page.waitForFunction((t) => document.querySelector("[data-testid=status-clock]")?.textContent !== t, first, {
      timeout: 5000,
    });
    expect(await page.getByTestId("status-clock").innerText()).toMatch(/\d{2}:\d{2}:\d{2}/);
  });

  it("a deep link loads its page and an unknown route shows the 404 card", async () => {
    await open("/interviews?focus=abc");
    const heading = page.getByRole("heading", { name: "Interviews" });
    await heading.first().waitFor();
    expect(await heading.count()).toBe(1);
    await open("/no-such-page");
    await page.getByText("This route doesn't exist.").waitFor();
    await page.getByRole("button", { name: "Back to Today" }).click();
    await page.waitForURL((u) => u.pathname === "/");
  });

  it("the shell's fixed sizes in pixels", async () => {
    await open("/");
    const box = async (loc: ReturnType<Page["locator"]>) => {
      const b = await loc.boundingBox();
      return b && { w: Math.round(b.width * 100) / 100, h: Math.round(b.height * 100) / 100 };
    };
    const titlebar = page.getByTestId("titlebar");
    expect((await box(titlebar))?.h).toBe(32);
    for (const name of ["Minimize", "Maximize", "Close"]) {
      expect(await box(titlebar.getByRole("button", { name }))).toEqual({ w: 44, h: 32 });
    }
    expect((await box(page.getByTestId("topbar")))?.h).toBe(56);
    await page.keyboard.press("Control+k");
    await page.getByTestId("command-palette").waitFor();
    await settle();
    expect((await box(page.getByTestId("command-palette")))?.w).toBe(560);
    await page.keyboard.press("Escape");
    await page.keyboard.press("Control+;");
    await page.getByTestId("assistant-drawer").waitFor();
    await settle();
    expect((await box(page.getByTestId("assistant-drawer")))?.w).toBe(460);
    await page.keyboard.press("Escape");
  });

  it("every navigation entry opens its own page, loaded on first visit", async () => {
    await open("/");
    const loaded = () =>
      page.evaluate(() => performance.getEntriesByType("resource").filter((e) => /\/page-[^/]+\.js$/.test(e.name)).length);
    const before = await loaded();
    const links = await page
      .getByTestId("sidebar")
      .getByRole("link")
      .evaluateAll((els) => els.map((l) => [l.getAttribute("aria-label")!, new URL((l as HTMLAnchorElement).href).pathname]));
    expect(links).toHaveLength(15);
    for (const [label, href] of links) {
      await page.getByTestId("sidebar").getByRole("link", { name: label, exact: true }).click();
      await page.waitForURL((u) => u.pathname === href);
      // The page's chunk has arrived once the area holds more than the loading stand-in.
      await page.waitForFunction(() => {
        const areas = document.querySelectorAll("[data-testid=page-area]");
        const area = areas[areas.length - 1];
        return areas.length === 1 && area.childElementCount > 0 && !area.querySelector(":scope > [aria-busy=true]");
      });
      expect(await page.getByText("This route doesn't exist.").count(), label).toBe(0);
      // The chip cross-fades, so the old one may still be leaving.
      await expect.poll(() => page.getByTestId("route-chip").count(), { message: label }).toBe(href === "/settings" ? 0 : 1);
    }
    expect(await loaded()).toBeGreaterThan(before);
  });

  it("the profile chip shows initials and the breadcrumb the workspace", async () => {
    await h.invoke("setting_set", { key: "profile_name", value: "mira del castell" });
    await h.invoke("setting_set", { key: "profile_product", value: "Homequill" });
    await open("/");
    await page.getByTestId("breadcrumb").waitFor();
    expect(await page.getByTestId("profile-initials").innerText()).toBe("MD");
    expect(await page.getByTestId("profile-name").innerText()).toBe("mira del castell");
    expect((await page.getByTestId("breadcrumb").innerText()).replace(/\s+/g, " ")).toBe("/ Workspace / Homequill");
  });
});
