// The bar above the page: route chip and workspace breadcrumb, then search, assistant, bell,
// theme toggle and the profile chip.
import { AnimatePresence } from "motion/react";
import * as m from "motion/react-m";
import { Moon, Search, Sparkles, Sun } from "lucide-react";
import { lazy, Suspense, useEffect, useState, type ReactNode } from "react";
import { useLocation } from "react-router-dom";
import { db } from "@/lib/db";
import { activeEntry } from "@/app/routes";
import { profileInitials } from "@/lib/profile";
import { isLightTheme } from "@/lib/theme";
import { useTheme } from "./ThemeProvider";
import { Kbd } from "./ui/Kbd";
import { Tooltip } from "./ui/Tooltip";

// The bell brings the team-space client with it; loading it apart keeps the shell's first paint light.
const NotificationBell = lazy(() => import("./notifications/NotificationBell"));

interface TopProfile {
  name: string;
  company: string;
  product: string;
}

export interface TopBarProps {
  onOpenPalette: () => void;
  onToggleAssistant: () => void;
  /** Replaces the notification bell (tests and screens without the team space). */
  bell?: ReactNode;
}

export function TopBar({ onOpenPalette, onToggleAssistant, bell }: TopBarProps) {
  const { pathname } = useLocation();
  const entry = activeEntry(pathname);
  const [profile, setProfile] = useState<TopProfile>({ name: "", company: "", product: "" });

  useEffect(() => {
    let alive = true;
    Promise.all([db.settingGet("profile_name"), db.settingGet("profile_company"), db.settingGet("profile_product")]).then(
      ([name, company, product]) => {
        if (alive) setProfile({ name: name ?? "", company: company ?? "", product: product ?? "" });
      },
      () => {},
    );
    return () => {
      alive = false;
    };
  }, []);

  const showCrumb = Boolean(profile.company || profile.product);

  return (
    <header
      data-testid="topbar"
      className="flex h-14 shrink-0 items-center gap-3 border-b border-border bg-background/80 px-5 backdrop-blur"
    >
      <div className="flex min-w-0 flex-1 items-center gap-2.5">
        <AnimatePresence mode="popLayout" initial={false}>
          {entry && (
            <m.div
              key={entry.href}
              data-testid="route-chip"
              initial={{ opacity: 0, y: 3 }}
              animate={{ opacity: 1, y: 0 }}
              exit={{ opacity: 0, y: -3 }}
              transition={{ duration: 0.16 }}
              className="flex h-7 shrink-0 items-center gap-1.5 rounded-lg border border-border bg-surface px-2.5 text-xs font-medium text-foreground"
            >
              <entry.icon className="size-3.5 text-accent" strokeWidth={2} />
              {entry.label}
            </m.div>
          )}
        </AnimatePresence>
        {showCrumb && (
          <div data-testid="breadcrumb" className="flex min-w-0 items-center gap-1.5 truncate text-xs text-muted">
            {entry && <span className="text-muted-2">/</span>}
            <span className="truncate">{profile.company || "Workspace"}</span>
            {profile.product && (
              <>
                <span className="text-muted-2"> / </span>
                <span className="truncate text-foreground-2">{profile.product}</span>
              </>
            )}
          </div>
        )}
      </div>

      <button
        type="button"
        onClick={onOpenPalette}
        data-testid="palette-button"
        className="flex h-8 w-75 min-w-0 shrink items-center gap-2 rounded-lg border border-border bg-surface px-2.5 text-left text-xs text-muted transition-colors hover:border-border-strong hover:text-foreground-2"
      >
        <Search className="size-3.5 shrink-0" strokeWidth={2} />
        <span className="min-w-0 flex-1 truncate">Search, jump, or open anything…</span>
        <Kbd>⌘K</Kbd>
      </button>

      <button
        type="button"
        onClick={onToggleAssistant}
        className="flex h-8 shrink-0 items-center gap-2 rounded-lg border border-accent/25 bg-accent-soft px-2.5 text-xs font-medium text-accent transition-colors hover:border-accent/45"
      >
        <Sparkles className="size-3.5" strokeWidth={2} />
        Assistant
        <Kbd className="border-accent/25 bg-transparent text-accent/80">⌘;</Kbd>
      </button>

      <div data-testid="bell-slot" className="flex shrink-0 items-center empty:hidden">
        {bell ?? (
          <Suspense fallback={<span className="size-8" />}>
            <NotificationBell />
          </Suspense>
        )}
      </div>

      <ThemeToggle />

      <div className="flex shrink-0 items-center gap-2 rounded-full border border-border bg-surface py-0.5 pr-3 pl-0.5">
        <span
          data-testid="profile-initials"
          className="grid size-7 place-items-center rounded-full bg-gradient-to-b from-accent to-accent-strong text-2xs font-semibold text-accent-text"
        >
          {profileInitials(profile.name)}
        </span>
        <span data-testid="profile-name" className="max-w-35 truncate text-xs font-medium text-foreground-2">
          {profile.name || "Unset"}
        </span>
      </div>
    </header>
  );
}

function ThemeToggle() {
  const { theme, toggle } = useTheme();
  const light = isLightTheme(theme);
  return (
    <Tooltip content={light ? "Dark mode" : "Light mode"}>
      <button
        type="button"
        onClick={toggle}
        aria-label={light ? "Switch to dark" : "Switch to light"}
        className="relative grid size-8 shrink-0 place-items-center overflow-hidden rounded-lg text-muted transition-colors hover:bg-surface-2 hover:text-foreground"
      >
        <AnimatePresence initial={false}>
          <m.span
            key={light ? "moon" : "sun"}
            className="absolute inset-0 grid place-items-center"
            initial={{ opacity: 0, rotate: -45, scale: 0.6 }}
            animate={{ opacity: 1, rotate: 0, scale: 1 }}
            exit={{ opacity: 0, rotate: 45, scale: 0.6 }}
            transition={{ duration: 0.25 }}
          >
            {light ? <Moon className="size-4" strokeWidth={1.75} /> : <Sun className="size-4" strokeWidth={1.75} />}
          </m.span>
        </AnimatePresence>
      </button>
    </Tooltip>
  );
}
