// The save helper: failure toasts the host's text and reports false; success announces and reloads.
import { beforeEach, describe, expect, it, vi } from "vitest";

const toasts = vi.hoisted(() => ({ error: vi.fn(), success: vi.fn() }));
vi.mock("sonner", () => ({ toast: toasts }));

import { saveThen } from "./hostData";

const announced: string[] = [];
beforeEach(() => {
  toasts.error.mockReset();
  toasts.success.mockReset();
  announced.length = 0;
  (globalThis as unknown as { window: unknown }).window = {
    dispatchEvent: (e: CustomEvent<{ label: string }>) => announced.push(e.detail.label),
  };
  (globalThis as unknown as { CustomEvent: unknown }).CustomEvent ??= class {
    constructor(
      public type: string,
      init: { detail: unknown },
    ) {
      Object.assign(this, init);
    }
  };
});

describe("saveThen", () => {
  it("on success announces, toasts, reloads and reports true", async () => {
    const reload = vi.fn(async () => {});
    const ok = await saveThen(async () => "id-1", { label: "customer", success: "Customer saved", reload });
    expect(ok).toBe(true);
    expect(announced).toEqual(["customer"]);
    expect(toasts.success).toHaveBeenCalledWith("Customer saved");
    expect(reload).toHaveBeenCalledOnce();
    expect(toasts.error).not.toHaveBeenCalled();
  });

  it.each([
    ["the host's text", "database error: NOT NULL constraint failed: customers.name", "database error: NOT NULL constraint failed: customers.name"],
    ["an Error with a leading Error:", new Error("Error:  boom"), "boom"],
  ])("on failure toasts %s, reports false, neither announces nor reloads", async (_, thrown, shown) => {
    const reload = vi.fn();
    const ok = await saveThen(() => Promise.reject(thrown), { label: "customer", reload });
    expect(ok).toBe(false);
    expect(toasts.error).toHaveBeenCalledWith(shown);
    expect(announced).toEqual([]);
    expect(reload).not.toHaveBeenCalled();
  });
});
