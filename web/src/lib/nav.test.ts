// Navigation: which entry is active, shortcut digits and tooltips.
import { describe, expect, it } from "vitest";
import { activeEntry, entryForShortcut, isActiveHref, NAV, navTooltip } from "./nav";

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
