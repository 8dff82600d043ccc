// A small pill coloured by one of the theme's status tones.
import type { HTMLAttributes } from "react";
import { cn } from "@/lib/cn";

export type BadgeTone = "default" | "accent" | "success" | "warning" | "danger" | "muted";

const TONES: Record<BadgeTone, string> = {
  default: "bg-surface-2 text-foreground-2 border border-border",
  accent: "bg-accent/12 text-accent",
  success: "bg-success/12 text-success",
  warning: "bg-warning/12 text-warning",
  danger: "bg-danger/12 text-danger",
  muted: "text-muted",
};

export interface BadgeProps extends HTMLAttributes<HTMLSpanElement> {
  tone?: BadgeTone;
}

export function Badge({ tone = "default", className, ...rest }: BadgeProps) {
  return (
    <span
      data-tone={tone}
      className={cn(
        "inline-flex h-5 items-center gap-1 rounded-full px-2 text-2xs font-medium leading-none whitespace-nowrap",
        TONES[tone],
        className,
      )}
      {...rest}
    />
  );
}
