// Makes one host command fail in the browser, the way the host answers a failed command, so pages
// can be checked for keeping what the user typed.
import type { Page } from "playwright-core";

/** Until the returned function runs, every call of `cmd` from the page answers the error `text`. */
export async function failCommand(page: Page, cmd: string, text: string): Promise<() => Promise<void>> {
  const handler = async (route: import("playwright-core").Route) => {
    const body = route.request().postDataJSON() as { cmd?: string } | null;
    if (body?.cmd === cmd) await route.fulfill({ json: { err: text } });
    else await route.fallback();
  };
  await page.route("**/invoke", handler);
  return () => page.unroute("**/invoke", handler);
}

/** Until the returned function runs, every call of `cmd` from the page is answered `ms` later. */
export async function delayCommand(page: Page, cmd: string, ms: number): Promise<() => Promise<void>> {
  const handler = async (route: import("playwright-core").Route) => {
    const body = route.request().postDataJSON() as { cmd?: string } | null;
    if (body?.cmd === cmd) await new Promise((r) => setTimeout(r, ms));
    await route.fallback();
  };
  await page.route("**/invoke", handler);
  return () => page.unroute("**/invoke", handler);
}

/** The texts of the toasts on screen. */
export const toasts = (page: Page) => page.locator("[data-sonner-toast]").allInnerTexts();

/**
 * Runs `act` while every call of `cmd` from the page answers the error `text`, and waits until a
 * toast shows `shown` (the error itself unless told otherwise) before the command works again.
 */
export async function whileFailing(page: Page, cmd: string, text: string, act: () => Promise<unknown>, shown = text) {
  const restore = await failCommand(page, cmd, text);
  try {
    await act();
    await page.locator("[data-sonner-toast]").filter({ hasText: shown }).waitFor();
  } finally {
    await restore();
  }
}
