// The theme hook outside its provider, and the light/dark split of the five themes.
import { renderToString } from "react-dom/server";
import { describe, expect, it } from "vitest";
import { isLightTheme, THEMES } from "@/lib/theme";
import { useTheme } from "./ThemeProvider";

function Reader() {
  return <span>{useTheme().theme}</span>;
}

describe("theme", () => {
  it("useTheme outside the provider fails with a clear message", () => {
    expect(() => renderToString(<Reader />)).toThrow("useTheme must be used inside ThemeProvider");
  });

  it.each([
    ["light", true],
    ["apple", true],
    ["dark", false],
    ["space", false],
    ["sci-fi", false],
    ["neon", false],
  ])("isLightTheme(%s) is %s", (theme, light) => {
    expect(isLightTheme(theme)).toBe(light);
  });

  it("has exactly the five themes", () => {
    expect([...THEMES]).toEqual(["light", "dark", "apple", "space", "sci-fi"]);
  });
});
