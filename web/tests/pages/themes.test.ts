// Every theme paints the shell from its own tokens; each state is also saved as a screenshot
// (into $VANTORO_SHOTS_DIR when set) for a person to look at.
import { mkdirSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, startHarness, type Browser, type Harness } from "./support";

let h: Harness;
let b: Browser;
let page: Page;
const shots = process.env.VANTORO_SHOTS_DIR ?? mkdtempSync(join(tmpdir(), "vantoro-shots-"));

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  h = await startHarness();
  await h.invoke("setting_set", { key: "profile_name", value: "Mira Castell" });
  await h.invoke("setting_set", { key: "profile_company", value: "Acme Inc." });
  await h.invoke("setting_set", { key: "profile_product", value: "Homequill" });
  b = await openBrowser();
  page = b.page;
});

afterAll(async () => {
  await b?.close();
  await h?.stop();
});

async function withTheme(theme: string, path = "/") {
  await page.goto(new URL(path, h.url).toString());
  await page.evaluate((t) => localStorage.setItem("vantoro:theme", t), theme);
  await page.reload();
  await page.getByTestId("topbar").waitFor();
  await page.waitForFunction(() => document.querySelector("[data-testid=status-version]")?.textContent !== "v…");
  await page.waitForTimeout(400);
}

const colours = () =>
  page.evaluate(() => {
    const bg = (sel: string) => getComputedStyle(document.querySelector(sel)!).backgroundColor;
    return {
      page: getComputedStyle(document.documentElement).backgroundColor,
      sidebar: bg("[data-testid=sidebar]"),
      scheme: getComputedStyle(document.documentElement).colorScheme,
    };
  });

describe("themes", () => {
  it.each([
    ["dark", "rgb(11, 11, 12)", "rgb(17, 17, 19)", "dark"],
    ["light", "rgb(250, 250, 250)", "rgb(255, 255, 255)", "light"],
    ["apple", "rgb(251, 251, 253)", "rgb(255, 255, 255)", "light"],
    ["space", "rgb(5, 5, 10)", "rgb(12, 12, 20)", "dark"],
    ["sci-fi", "rgb(5, 8, 11)", "rgb(11, 16, 21)", "dark"],
  ])("%s", async (theme, pageBg, sidebarBg, scheme) => {
    await withTheme(theme);
    expect(await colours()).toEqual({ page: pageBg, sidebar: sidebarBg, scheme });
    await page.screenshot({ path: join(shots, `shell-${theme}.png`) });
  });

  it("overlays in dark and light", async () => {
    for (const theme of ["dark", "light"]) {
      await withTheme(theme);
      await page.keyboard.press("Control+k");
      await page.getByTestId("command-palette").getByRole("option").first().waitFor();
      await page.waitForTimeout(250);
      await page.screenshot({ path: join(shots, `palette-${theme}.png`) });
      await page.keyboard.press("Escape");
      await page.keyboard.press("Control+;");
      await page.getByTestId("assistant-drawer").waitFor();
      await page.waitForTimeout(500);
      await page.screenshot({ path: join(shots, `assistant-${theme}.png`) });
      // A refused key shows the host's message in an error toast at the bottom right.
      await page.getByLabel("Anthropic API key").fill("not-a-key-at-all-123456");
      await page.getByRole("button", { name: "Verify & save" }).click();
      await page.getByText("Key must start with sk-ant-", { exact: false }).waitFor();
      const toast = await page.locator("[data-sonner-toast]").first().boundingBox();
      const viewport = page.viewportSize()!;
      expect(toast!.x + toast!.width).toBeGreaterThan(viewport.width - 40);
      expect(toast!.y + toast!.height).toBeGreaterThan(viewport.height - 120);
      await page.waitForTimeout(400);
      await page.screenshot({ path: join(shots, `toast-${theme}.png`) });
      await page.keyboard.press("Escape");
    }
    await withTheme("space", "/no-such-page");
    await page.screenshot({ path: join(shots, "not-found-space.png") });
    await page.getByRole("button", { name: "Collapse sidebar" }).click();
    await page.waitForTimeout(600);
    await page.screenshot({ path: join(shots, "collapsed-space.png") });
  });
});
