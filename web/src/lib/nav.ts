// Navigation rules shared by the shell: the groups, which entry is active, and the entry tooltip.
// The entries themselves live in the route table (app/routes.tsx).

export type NavGroup = "today" | "pipeline" | "growth" | "community";

export const NAV_GROUPS: readonly { id: NavGroup; heading: string }[] = [
  { id: "today", heading: "Today" },
  { id: "pipeline", heading: "Pipeline" },
  { id: "growth", heading: "Growth" },
  { id: "community", heading: "Community" },
];

export function isActiveHref(href: string, pathname: string): boolean {
  return href === "/" ? pathname === "/" : pathname.startsWith(href);
}

/** Sidebar tooltip: the label and, for entries with a digit, " — Ctrl " and the digit. */
export function navTooltip(entry: { label: string; shortcut?: string }): string {
  return entry.shortcut ? `${entry.label} — Ctrl ${entry.shortcut}` : entry.label;
}

export const PRODUCT_NAME = "Vantoro";
export const PRODUCT_INITIAL = PRODUCT_NAME[0];
