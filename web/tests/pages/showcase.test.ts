// The showcase (inside the shell) and the marketing screen (title bar only) in a real browser:
// their texts, the reveals that run once, and where their buttons lead.
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { usePageSuite, type Browser, type Harness } from "./support";

let h: Harness;
let b: Browser;
let page: Page;

usePageSuite((s) => ({ h, b, page } = s));

const go = (path: string) => page.goto(new URL(path, h.url).toString());
const opened = () => page.evaluate(() => [...(window as unknown as { __vantoroHarness: { opened: string[] } }).__vantoroHarness.opened]);
/** Opacity of the revealing wrapper around a text. */
const opacityOf = (text: string) =>
  page.getByText(text, { exact: true }).first().evaluate((el) => {
    for (let n: HTMLElement | null = el as HTMLElement; n; n = n.parentElement) {
      const o = getComputedStyle(n).opacity;
      if (o !== "1") return Number(o);
    }
    return 1;
  });

describe("showcase", () => {
  it("sits inside the shell with its sections and sample figures", async () => {
    await go("/showcase");
    await page.getByRole("heading", { name: /Run the whole company/ }).waitFor();
    expect(await page.getByTestId("sidebar").count()).toBe(1);
    for (const text of [
      "Vantoro · The founder's workspace",
      "from one screen.",
      "v1.0 · Windows · Mac soon",
      "$4,218",
      "+18.4%",
      "14 trial · 42 paying",
      "2/3 · 66%",
      "Interview · Riri",
      "Cut the stack from 9 SaaS tabs to one native app. Your data stays on your machine.",
      "Results you'll read",
      "Install in 30 seconds",
      "Start shipping again.",
      "8 MB install",
    ]) {
      expect(await page.getByText(text, { exact: true }).count(), text).toBeGreaterThan(0);
    }
    expect(await page.getByRole("region", { name: "What's inside" }).locator("article").count()).toBe(6);
  });

  it("reveals a section when it scrolls into view, and it stays revealed", async () => {
    await go("/showcase");
    await page.getByRole("heading", { name: /Run the whole company/ }).waitFor();
    expect(await opacityOf("Start shipping again.")).toBeLessThan(1);
    await page.getByText("Start shipping again.").scrollIntoViewIfNeeded();
    await expect.poll(() => opacityOf("Start shipping again."), { timeout: 5000 }).toBe(1);
    await page.getByText("Run the whole company").scrollIntoViewIfNeeded();
    await page.waitForTimeout(300);
    expect(await opacityOf("Start shipping again.")).toBe(1);
  });

  it("the download buttons open the download page in the system browser", async () => {
    await go("/showcase");
    await page.getByRole("heading", { name: /Run the whole company/ }).waitFor();
    const buttons = page.getByRole("button", { name: "Download Vantoro" });
    expect(await buttons.count()).toBe(2);
    await buttons.first().click();
    expect((await opened()).at(-1)).toBe("https://github.com/orlek-dev/vantoro-releases/releases/latest");
  });
});

describe("marketing", () => {
  it("shows the title bar only, with its texts", async () => {
    await go("/marketing");
    await page.getByRole("heading", { name: /The founder’s/ }).waitFor();
    expect(await page.getByTestId("sidebar").count()).toBe(0);
    expect(await page.getByTestId("topbar").count()).toBe(0);
    for (const text of ["Now in early access", "operating system.", "vantoro · today", "Good morning, Orlek.", "1,203", "Focus · 3 remaining", "Secrets in OS keyring", "Vantoro · Local · Private · Yours"]) {
      expect(await page.getByText(text, { exact: true }).count(), text).toBeGreaterThan(0);
    }
    expect(await page.getByRole("region", { name: "Every tool, one window" }).locator("article").count()).toBe(6);
  });

  it.each([["Enter Vantoro"], ["Enter the app →"]])("%s goes to Today inside the shell", async (name) => {
    await go("/marketing");
    await page.getByRole("link", { name }).click();
    await page.getByTestId("topbar").waitFor();
    expect(await page.evaluate(() => location.pathname)).toBe("/");
  });
});
