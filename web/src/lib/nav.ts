// The navigation list of the sidebar and palette, and the rule for which entry is active.
import {
  Calendar,
  ChartLine,
  GitBranch,
  Gavel,
  House,
  Layers,
  MessageCircle,
  MessageSquareQuote,
  MessagesSquare,
  NotebookPen,
  Radio,
  Rocket,
  Settings,
  Sparkle,
  Users,
  type LucideIcon,
} from "lucide-react";

export type NavGroup = "today" | "pipeline" | "growth" | "community";

export interface NavEntry {
  href: string;
  label: string;
  icon: LucideIcon;
  shortcut?: string;
  group: NavGroup;
}

export const NAV: readonly NavEntry[] = [
  { href: "/", label: "Today", icon: House, shortcut: "1", group: "today" },
  { href: "/schedule", label: "Schedule", icon: Calendar, shortcut: "2", group: "today" },
  { href: "/build-log", label: "Build log", icon: NotebookPen, shortcut: "3", group: "today" },
  { href: "/interviews", label: "Interviews", icon: MessageSquareQuote, shortcut: "4", group: "pipeline" },
  { href: "/features", label: "Features", icon: Layers, shortcut: "5", group: "pipeline" },
  { href: "/decisions", label: "Decisions", icon: Gavel, shortcut: "6", group: "pipeline" },
  { href: "/customers", label: "Customers", icon: Users, shortcut: "7", group: "growth" },
  { href: "/github", label: "GitHub", icon: GitBranch, shortcut: "8", group: "growth" },
  { href: "/launch", label: "Launch", icon: Rocket, shortcut: "9", group: "growth" },
  { href: "/results", label: "Results", icon: ChartLine, shortcut: "0", group: "growth" },
  { href: "/team", label: "Team", icon: MessagesSquare, group: "community" },
  { href: "/messages", label: "Messages", icon: MessageCircle, group: "community" },
  { href: "/forum", label: "Forum", icon: Radio, group: "community" },
  { href: "/showcase", label: "Showcase", icon: Sparkle, group: "community" },
];

export const NAV_GROUPS: readonly { id: NavGroup; heading: string }[] = [
  { id: "today", heading: "Today" },
  { id: "pipeline", heading: "Pipeline" },
  { id: "growth", heading: "Growth" },
  { id: "community", heading: "Community" },
];

export const SETTINGS_ENTRY = { href: "/settings", label: "Settings", icon: Settings } as const;

export function isActiveHref(href: string, pathname: string): boolean {
  return href === "/" ? pathname === "/" : pathname.startsWith(href);
}

export function activeEntry(pathname: string): NavEntry | undefined {
  return NAV.find((e) => isActiveHref(e.href, pathname));
}

export function entryForShortcut(digit: string): NavEntry | undefined {
  return NAV.find((e) => e.shortcut === digit);
}

/** Sidebar tooltip: the label and, for entries with a digit, " — Ctrl " and the digit. */
export function navTooltip(entry: { label: string; shortcut?: string }): string {
  return entry.shortcut ? `${entry.label} — Ctrl ${entry.shortcut}` : entry.label;
}

export const PRODUCT_NAME = "Vantoro";
export const PRODUCT_INITIAL = PRODUCT_NAME[0];
