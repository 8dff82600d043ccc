// The collapsible navigation column: grouped entries, Settings at the foot, and a gliding marker.
import { AnimatePresence } from "motion/react";
import * as m from "motion/react-m";
import { PanelLeftClose, PanelLeftOpen } from "lucide-react";
import { Fragment, useState } from "react";
import { Link, useLocation } from "react-router-dom";
import { cn } from "@/lib/cn";
import { FOOT_ROUTES, NAV, type RouteEntry } from "@/app/routes";
import { isActiveHref, NAV_GROUPS, navTooltip, PRODUCT_INITIAL, PRODUCT_NAME } from "@/lib/nav";
import { readLocal, SIDEBAR_KEY, writeLocal } from "@/lib/storage";
import { Tooltip } from "./ui/Tooltip";

export const SIDEBAR_EXPANDED = 244;
export const SIDEBAR_COLLAPSED = 68;
const EASE = [0.32, 0.72, 0, 1] as const;

export function Sidebar() {
  const [collapsed, setCollapsed] = useState(() => readLocal(SIDEBAR_KEY) === "1");
  const { pathname } = useLocation();

  const toggle = () => {
    const next = !collapsed;
    setCollapsed(next);
    writeLocal(SIDEBAR_KEY, next ? "1" : "0");
  };

  return (
    <m.nav
      aria-label="Main"
      data-testid="sidebar"
      data-collapsed={collapsed ? "1" : "0"}
      initial={false}
      animate={{ width: collapsed ? SIDEBAR_COLLAPSED : SIDEBAR_EXPANDED }}
      transition={{ duration: 0.4, ease: EASE }}
      className="flex h-full shrink-0 flex-col overflow-hidden border-r border-border bg-surface"
    >
      <div className="flex h-14 shrink-0 items-center gap-3 px-4.5">
        <div className="relative grid size-8 shrink-0 place-items-center rounded-lg bg-gradient-to-b from-accent to-accent-strong text-sm font-bold text-accent-text shadow-glow-accent">
          {PRODUCT_INITIAL}
          <span className="absolute -top-0.5 -right-0.5 size-2 rounded-full border-2 border-surface bg-accent" />
        </div>
        <Reveal show={!collapsed}>
          <div className="leading-tight">
            <div className="text-sm font-semibold tracking-title text-foreground">{PRODUCT_NAME}</div>
            <div className="text-3xs font-medium tracking-caps text-muted uppercase">Vorovev UV</div>
          </div>
        </Reveal>
      </div>

      <div className="flex-1 overflow-x-hidden overflow-y-auto px-3.5 pb-3">
        {NAV_GROUPS.map((group, gi) => (
          <Fragment key={group.id}>
            {collapsed ? (
              gi > 0 && <div className="mx-2 my-2.5 h-px bg-hairline" />
            ) : (
              <div className={cn("mb-1.5 flex items-center gap-2 px-2.5", gi === 0 ? "mt-2" : "mt-4")}>
                <span className="text-2xs font-semibold tracking-caps whitespace-nowrap text-muted-2 uppercase">
                  {group.heading}
                </span>
                <span className="h-px flex-1 bg-hairline" />
              </div>
            )}
            <ul className="flex flex-col gap-0.5">
              {NAV.filter((e) => e.group === group.id).map((entry) => (
                <li key={entry.href}>
                  <NavItem entry={entry} active={isActiveHref(entry.href, pathname)} collapsed={collapsed} />
                </li>
              ))}
            </ul>
          </Fragment>
        ))}
      </div>

      <div className="flex shrink-0 flex-col gap-0.5 border-t border-hairline px-3.5 py-2.5">
        {FOOT_ROUTES.map((entry) => (
          <NavItem key={entry.href} entry={entry} active={isActiveHref(entry.href, pathname)} collapsed={collapsed} />
        ))}
        <button
          type="button"
          onClick={toggle}
          aria-label={collapsed ? "Expand sidebar" : "Collapse sidebar"}
          className="flex h-8 items-center gap-3 rounded-lg px-3 text-xs text-muted transition-colors hover:bg-surface-2 hover:text-foreground"
        >
          {collapsed ? (
            <PanelLeftOpen className="size-4 shrink-0" strokeWidth={1.75} />
          ) : (
            <PanelLeftClose className="size-4 shrink-0" strokeWidth={1.75} />
          )}
          <Reveal show={!collapsed}>Collapse</Reveal>
        </button>
      </div>
    </m.nav>
  );
}

function Reveal({ show, children }: { show: boolean; children: React.ReactNode }) {
  return (
    <AnimatePresence initial={false}>
      {show && (
        <m.span
          className="min-w-0 overflow-hidden whitespace-nowrap"
          initial={{ opacity: 0, x: -4 }}
          animate={{ opacity: 1, x: 0, transition: { delay: 0.12, duration: 0.22 } }}
          exit={{ opacity: 0, transition: { duration: 0.12 } }}
        >
          {children}
        </m.span>
      )}
    </AnimatePresence>
  );
}

interface NavItemProps {
  entry: RouteEntry;
  active: boolean;
  collapsed: boolean;
}

function NavItem({ entry, active, collapsed }: NavItemProps) {
  const { href, label, icon: Icon, shortcut } = entry;
  // Fetch the page's code as soon as the pointer or focus gets there.
  const preload = () => void entry.page.preload();
  return (
    <Tooltip content={navTooltip(entry)} side="right">
      <Link
        to={href}
        onPointerEnter={preload}
        onFocus={preload}
        aria-label={label}
        aria-current={active ? "page" : undefined}
        data-active={active ? "true" : undefined}
        className={cn(
          "group relative flex h-8 items-center gap-3 rounded-lg px-3 text-sm outline-none",
          "transition-colors duration-150 focus-visible:ring-2 focus-visible:ring-accent",
          active ? "text-foreground" : "text-foreground-2/80 hover:bg-surface-2/60 hover:text-foreground",
        )}
      >
        {active && (
          <m.span
            layoutId="sidebar-active"
            className="absolute inset-0 rounded-lg border border-border bg-surface-3/70"
            transition={{ type: "spring", stiffness: 520, damping: 40, mass: 0.9 }}
          >
            <span className="absolute top-1/2 -left-3.5 h-4 w-0.75 -translate-y-1/2 rounded-r-full bg-accent" />
          </m.span>
        )}
        <Icon
          className={cn("relative size-4 shrink-0 transition-colors", active ? "text-accent" : "text-muted group-hover:text-foreground-2")}
          strokeWidth={1.75}
        />
        {!collapsed && (
          <>
            <span className="relative min-w-0 flex-1 truncate">{label}</span>
            {shortcut && (
              <span
                className={cn(
                  "relative font-mono text-2xs text-muted-2 transition-opacity duration-150",
                  active ? "opacity-100" : "opacity-0 group-hover:opacity-100",
                )}
              >
                {shortcut}
              </span>
            )}
          </>
        )}
      </Link>
    </Tooltip>
  );
}
