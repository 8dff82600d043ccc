// Theme names and the light/dark split shared by the provider, the toggle and the settings page.

export const THEMES = ["light", "dark", "apple", "space", "sci-fi"] as const;
export type Theme = (typeof THEMES)[number];
export const DEFAULT_THEME: Theme = "dark";

export const THEME_LABELS: Record<Theme, string> = {
  light: "Light",
  dark: "Dark",
  apple: "Apple",
  space: "Space",
  "sci-fi": "Sci-Fi",
};

export function isTheme(value: unknown): value is Theme {
  return typeof value === "string" && (THEMES as readonly string[]).includes(value);
}

export function isLightTheme(theme: string): boolean {
  return theme === "light" || theme === "apple";
}
