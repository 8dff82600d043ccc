// Tabs as a segmented control, built on the Radix primitive.
import * as RTabs from "@radix-ui/react-tabs";
import * as m from "motion/react-m";
import type { ReactNode } from "react";
import { cn } from "@/lib/cn";

export const Tabs = RTabs.Root;
export const TabsContent = RTabs.Content;

export interface SegmentedTabsProps {
  value: string;
  items: { value: string; label: ReactNode }[];
  layoutId: string;
  className?: string;
}

/** The tab list; the highlight glides between the items. */
export function SegmentedTabs({ value, items, layoutId, className }: SegmentedTabsProps) {
  return (
    <RTabs.List className={cn("relative grid auto-cols-fr grid-flow-col rounded-lg bg-surface-2 p-0.5", className)}>
      {items.map((item) => (
        <RTabs.Trigger
          key={item.value}
          value={item.value}
          className="relative z-0 h-7 rounded-md text-xs font-medium text-muted transition-colors outline-none data-[state=active]:text-foreground focus-visible:ring-2 focus-visible:ring-accent"
        >
          {value === item.value && (
            <m.span
              layoutId={layoutId}
              className="absolute inset-0 -z-10 rounded-md border border-border bg-surface shadow-sm"
              transition={{ type: "spring", stiffness: 500, damping: 38 }}
            />
          )}
          {item.label}
        </RTabs.Trigger>
      ))}
    </RTabs.List>
  );
}
