// The route table: which entry is active, shortcut digits, tooltips, and one page per route.
import { describe, expect, it } from "vitest";
import { isActiveHref, navTooltip } from "@/lib/nav";
import { activeEntry, entryForShortcut, FOOT_ROUTES, NAV, ROUTES } from "./routes";

describe("active entry", () => {
  it.each([
    ["/", "Today"],
    ["/interviews", "Interviews"],
    ["/interviews/123", "Interviews"],
    ["/build-log", "Build log"],
    ["/settings", undefined],
    ["/nowhere", undefined],
  ])("%s", (path, label) => {
    expect(activeEntry(path)?.label).toBe(label);
  });

  it("Today is active only on exactly /", () => {
    expect(isActiveHref("/", "/schedule")).toBe(false);
    expect(isActiveHref("/settings", "/settings")).toBe(true);
  });
});

describe("the table", () => {
  it("lists the fourteen entries in order, Settings at the foot", () => {
    expect(NAV.map((e) => e.href)).toEqual([
      "/", "/schedule", "/build-log", "/interviews", "/features", "/decisions", "/customers",
      "/github", "/launch", "/results", "/team", "/messages", "/forum", "/showcase",
    ]);
    expect(FOOT_ROUTES.map((e) => e.href)).toEqual(["/settings"]);
  });

  it("has no duplicate paths or digits", () => {
    const hrefs = ROUTES.map((r) => r.href);
    const digits = ROUTES.flatMap((r) => (r.shortcut ? [r.shortcut] : []));
    expect(new Set(hrefs).size).toBe(hrefs.length);
    expect(new Set(digits).size).toBe(digits.length);
  });

  it("every page module loads and exports a component", async () => {
    for (const r of ROUTES) {
      const mod = (await r.page.preload()) as { default: unknown };
      expect(typeof mod.default, r.href).toBe("function");
    }
    // Transforming every page with its charting and icon modules takes seconds on a busy machine.
  }, 30_000);
});

describe("shortcuts and tooltips", () => {
  it("digits 1..9 then 0 follow the list, community entries have none", () => {
    expect(NAV.map((e) => e.shortcut ?? "-").join("")).toBe("1234567890----");
    expect(entryForShortcut("0")?.href).toBe("/results");
    expect(entryForShortcut("3")?.href).toBe("/build-log");
  });

  it.each([
    [{ label: "Schedule", shortcut: "2" }, "Schedule — Ctrl 2"],
    [{ label: "Forum" }, "Forum"],
  ])("%o", (entry, expected) => {
    expect(navTooltip(entry)).toBe(expected);
  });
});
