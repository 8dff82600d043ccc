// The assistant drawer against the harness and a stand-in AI service: activation without a key,
// a conversation with one, and the conversation surviving close and reopen.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, startAiStandIn, startHarness, type AiStandIn, type Browser, type Harness } from "./support";

const KEY = "sk-ant-test-0123456789abcdefghij";

let ai: AiStandIn;
let h: Harness;
let b: Browser;
let page: Page;

beforeAll(async () => {
  if (process.env.VANTORO_TEST_KEYRING !== "1") {
    throw new Error("storing the AI key needs a private Secret Service: run under tests/support/with-keyring.sh");
  }
  ai = await startAiStandIn();
  h = await startHarness({ anthropicUrl: ai.url });
  // The keyring outlives one harness; start every run without a stored key.
  await h.invoke("anthropic_key_set", { value: "" });
  b = await openBrowser();
  page = b.page;
  await page.goto(h.url);
  await page.getByTestId("topbar").waitFor();
});

afterAll(async () => {
  await b?.close();
  await h?.invoke("anthropic_key_set", { value: "" }).catch(() => {});
  await h?.stop();
  await ai?.close();
});

const drawer = () => page.getByTestId("assistant-drawer");
const turns = () => drawer().getByTestId("assistant-turns").locator("li[data-role]");

async function openDrawer() {
  await page.keyboard.press("Control+;");
  await drawer().waitFor();
}

async function closeDrawer() {
  await page.keyboard.press("Escape");
  await drawer().waitFor({ state: "detached" });
}

describe("assistant drawer", () => {
  it("without a key shows the activation form, and a refused key stores nothing", async () => {
    await openDrawer();
    const form = drawer().getByTestId("activation-form");
    await form.waitFor();
    expect(await form.getByText("Activate assistant").count()).toBe(1);
    const submit = form.getByRole("button", { name: "Verify & save" });
    expect(await submit.isDisabled()).toBe(true);

    await form.getByLabel("Anthropic API key").fill("not-an-anthropic-key-at-all");
    await submit.click();
    await page.getByText("Key must start with sk-ant-", { exact: false }).waitFor();
    expect(await h.invoke("anthropic_key_has")).toBe(false);
    expect(ai.requests).toHaveLength(0);

    await form.getByRole("button", { name: "Get a key" }).click();
    const opened = await page.evaluate(
      () => (window as unknown as { __vantoroHarness: { opened: string[] } }).__vantoroHarness.opened,
    );
    expect(opened).toEqual(["https://console.anthropic.com/settings/keys"]);
  });

  it("a key is validated live, then stored, and the chat appears", async () => {
    const form = drawer().getByTestId("activation-form");
    await form.getByLabel("Anthropic API key").fill(`  ${KEY}  `);
    await form.getByRole("button", { name: "Verify & save" }).click();
    await page.getByText("Key verified and saved").waitFor();
    await drawer().getByRole("tab", { name: "Ask" }).waitFor();
    expect(ai.requests).toHaveLength(1);
    expect(ai.requests[0].headers["x-api-key"]).toBe(KEY);
    expect(await h.invoke("anthropic_key_has")).toBe(true);
  });

  it("a quick question gets a reply; the conversation survives close and reopen", async () => {
    await h.invoke("setting_set", { key: "profile_name", value: "Mira" });
    await h.invoke("setting_set", { key: "ai_model", value: "" });
    await closeDrawer();
    await openDrawer();
    ai.reply = () => ({ text: "Ship the importer.\nThen call two trials." });
    await drawer().getByRole("button", { name: "What should I focus on today, Mira?" }).click();
    await drawer().getByText("Then call two trials.", { exact: false }).waitFor();

    const sent = ai.requests.at(-1)!.body;
    expect(sent.messages).toEqual([{ role: "user", content: "What should I focus on today, Mira?" }]);
    expect(sent.system).toMatch(/^You are the embedded assistant inside Vantoro, a private workspace for solo founders\.\nOperator: Mira, building a product\./);
    expect(sent.model).toBeTruthy(); // empty ai_model: the host's default model

    await closeDrawer();
    await openDrawer();
    expect(await turns().allInnerTexts()).toEqual([
      "What should I focus on today, Mira?",
      "Ship the importer.\nThen call two trials.",
    ]);
  });

  it("a reply that arrives while the drawer is closed is appended, with history and the chosen model", async () => {
    await h.invoke("setting_set", { key: "ai_model", value: "claude-stand-in-model" });
    ai.reply = () => ({ text: "Raise prices for new trials.", delayMs: 1200 });
    const input = drawer().getByRole("textbox", { name: "Ask the assistant" });
    await input.fill("  Any pricing advice?  ");
    await input.press("Enter");
    expect(await input.inputValue()).toBe("");
    await closeDrawer();
    await page.waitForTimeout(1800);
    await openDrawer();
    await drawer().getByText("Raise prices for new trials.").waitFor();
    expect(await turns().count()).toBe(4);

    const sent = ai.requests.at(-1)!.body;
    expect(sent.model).toBe("claude-stand-in-model");
    expect(sent.messages.map((m) => m.role)).toEqual(["user", "assistant", "user"]);
    expect(sent.messages[2].content).toBe("Any pricing advice?");
    if (process.env.VANTORO_SHOTS_DIR) await page.screenshot({ path: `${process.env.VANTORO_SHOTS_DIR}/assistant-chat-dark.png` });
  });

  it("Prompts: Use fills Ask without sending", async () => {
    const before = ai.requests.length;
    await drawer().getByRole("tab", { name: "Prompts" }).click();
    const card = drawer().locator("[data-template=feature-spec]");
    await card.getByRole("button", { name: "Use" }).click();
    const input = drawer().getByRole("textbox", { name: "Ask the assistant" });
    expect(await input.inputValue()).toMatch(/^Write a one-page spec: user problem/);
    expect(ai.requests.length).toBe(before);
  });

  it("Prompts: copy puts the text on the clipboard and shows a tick for a moment", async () => {
    await b.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(h.url).origin });
    await drawer().getByRole("tab", { name: "Prompts" }).click();
    const card = drawer().locator("[data-template=objection-handling]");
    const copy = card.getByRole("button", { name: "Copy prompt" });
    // Timed in the page: how long the button says "copied", whatever the test's own pace.
    const shownFor = copy.evaluate(
      (el) =>
        new Promise<number>((resolve) => {
          let since = 0;
          new MutationObserver(() => {
            const state = el.getAttribute("data-copied");
            if (state === "true" && !since) since = performance.now();
            if (state === "false" && since) resolve(performance.now() - since);
          }).observe(el, { attributes: true, attributeFilter: ["data-copied"] });
        }),
    );
    await copy.click();
    await page.getByText("Prompt copied").waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toMatch(/^A trial user says: "It's close/);
    expect(await shownFor).toBeGreaterThanOrEqual(1000);
  });
});
