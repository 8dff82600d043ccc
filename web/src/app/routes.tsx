// The one route table: every page's path, label, icon, group, shortcut digit and lazily loaded
// page. The sidebar, the palette, the shortcuts, the top bar's chip and the router all read it.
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
import { lazy, type ComponentType, type LazyExoticComponent } from "react";
import { isActiveHref, type NavGroup } from "@/lib/nav";

/** A page component that loads its code on first render; `preload` fetches it ahead of time. */
export type LazyPage = LazyExoticComponent<ComponentType> & { preload: () => Promise<unknown> };

function page(load: () => Promise<{ default: ComponentType }>): LazyPage {
  let pending: Promise<{ default: ComponentType }> | undefined;
  const once = () => (pending ??= load());
  return Object.assign(lazy(once), { preload: once });
}

/**
 * Where a route shows up:
 * - "nav": in its sidebar group and in the palette's Navigate group;
 * - "foot": alone at the foot of the sidebar, not in the palette (Settings);
 * - "bare": outside the shell, with only the title bar (the marketing screen).
 */
export type RoutePlace = "nav" | "foot" | "bare";

export interface RouteEntry {
  href: string;
  label: string;
  icon: LucideIcon;
  place: RoutePlace;
  group?: NavGroup;
  /** Ctrl + this digit opens the page. */
  shortcut?: string;
  page: LazyPage;
}

export const ROUTES: readonly RouteEntry[] = [
  { href: "/", label: "Today", icon: House, place: "nav", group: "today", shortcut: "1", page: page(() => import("./today/page")) },
  { href: "/schedule", label: "Schedule", icon: Calendar, place: "nav", group: "today", shortcut: "2", page: page(() => import("./schedule/page")) },
  { href: "/build-log", label: "Build log", icon: NotebookPen, place: "nav", group: "today", shortcut: "3", page: page(() => import("./build-log/page")) },
  { href: "/interviews", label: "Interviews", icon: MessageSquareQuote, place: "nav", group: "pipeline", shortcut: "4", page: page(() => import("./interviews/page")) },
  { href: "/features", label: "Features", icon: Layers, place: "nav", group: "pipeline", shortcut: "5", page: page(() => import("./features/page")) },
  { href: "/decisions", label: "Decisions", icon: Gavel, place: "nav", group: "pipeline", shortcut: "6", page: page(() => import("./decisions/page")) },
  { href: "/customers", label: "Customers", icon: Users, place: "nav", group: "growth", shortcut: "7", page: page(() => import("./customers/page")) },
  { href: "/github", label: "GitHub", icon: GitBranch, place: "nav", group: "growth", shortcut: "8", page: page(() => import("./github/page")) },
  { href: "/launch", label: "Launch", icon: Rocket, place: "nav", group: "growth", shortcut: "9", page: page(() => import("./launch/page")) },
  { href: "/results", label: "Results", icon: ChartLine, place: "nav", group: "growth", shortcut: "0", page: page(() => import("./results/page")) },
  { href: "/team", label: "Team", icon: MessagesSquare, place: "nav", group: "community", page: page(() => import("./team/page")) },
  { href: "/messages", label: "Messages", icon: MessageCircle, place: "nav", group: "community", page: page(() => import("./messages/page")) },
  { href: "/forum", label: "Forum", icon: Radio, place: "nav", group: "community", page: page(() => import("./forum/page")) },
  { href: "/showcase", label: "Showcase", icon: Sparkle, place: "nav", group: "community", page: page(() => import("./showcase/page")) },
  { href: "/settings", label: "Settings", icon: Settings, place: "foot", page: page(() => import("./settings/page")) },
  { href: "/marketing", label: "Marketing", icon: Sparkle, place: "bare", page: page(() => import("./marketing/page")) },
];

/** The page for any path that matches no route. */
export const NotFoundPage = page(() => import("./not-found/page"));

/** The navigation list of the sidebar groups and the palette, in order. */
export const NAV: readonly RouteEntry[] = ROUTES.filter((r) => r.place === "nav");
/** Routes drawn inside the shell (navigation entries and the sidebar foot). */
export const SHELL_ROUTES: readonly RouteEntry[] = ROUTES.filter((r) => r.place !== "bare");
export const BARE_ROUTES: readonly RouteEntry[] = ROUTES.filter((r) => r.place === "bare");
export const FOOT_ROUTES: readonly RouteEntry[] = ROUTES.filter((r) => r.place === "foot");

/** The navigation entry the path belongs to (the top bar's chip); none for Settings or unknown paths. */
export function activeEntry(pathname: string): RouteEntry | undefined {
  return NAV.find((e) => isActiveHref(e.href, pathname));
}

export function entryForShortcut(digit: string): RouteEntry | undefined {
  return NAV.find((e) => e.shortcut === digit);
}
