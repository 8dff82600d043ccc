// Holds the current theme for every page and keeps the document root and storage in step with it.
import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";
import { readLocal, THEME_KEY, writeLocal } from "@/lib/storage";
import { DEFAULT_THEME, isLightTheme, isTheme, type Theme } from "@/lib/theme";

export { isLightTheme } from "@/lib/theme";

interface ThemeValue {
  theme: Theme;
  setTheme: (theme: Theme) => void;
  toggle: () => void;
}

const ThemeContext = createContext<ThemeValue | null>(null);

function initialTheme(): Theme {
  const stored = readLocal(THEME_KEY);
  if (isTheme(stored)) return stored;
  const attr = document.documentElement.getAttribute("data-theme");
  return isTheme(attr) ? attr : DEFAULT_THEME;
}

function applyToRoot(theme: Theme) {
  const root = document.documentElement;
  root.setAttribute("data-theme", theme);
  root.style.colorScheme = isLightTheme(theme) ? "light" : "dark";
}

export function ThemeProvider({ children }: { children: ReactNode }) {
  const [theme, setState] = useState<Theme>(() => {
    const t = initialTheme();
    applyToRoot(t);
    return t;
  });

  const setTheme = useCallback((next: Theme) => {
    const t = isTheme(next) ? next : DEFAULT_THEME;
    setState(t);
    writeLocal(THEME_KEY, t);
    // Switch every colour in one frame instead of letting each transition run at its own pace.
    const root = document.documentElement;
    root.classList.add("theme-switching");
    applyToRoot(t);
    requestAnimationFrame(() => requestAnimationFrame(() => root.classList.remove("theme-switching")));
  }, []);

  const toggle = useCallback(() => {
    setTheme(isLightTheme(theme) ? "dark" : "light");
  }, [theme, setTheme]);

  const value = useMemo(() => ({ theme, setTheme, toggle }), [theme, setTheme, toggle]);
  return <ThemeContext.Provider value={value}>{children}</ThemeContext.Provider>;
}

export function useTheme(): ThemeValue {
  const ctx = useContext(ThemeContext);
  if (!ctx) throw new Error("useTheme must be used inside ThemeProvider");
  return ctx;
}
