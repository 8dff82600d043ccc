// The container of every page: the width, the padding and the optional title row.
import type { ReactNode } from "react";
import { cn } from "@/lib/cn";
import { PageHeader } from "./PageHeader";

export type PageWidth = "narrow" | "default" | "wide" | "full";

const WIDTHS: Record<PageWidth, string> = {
  narrow: "max-w-narrow",
  default: "max-w-page",
  wide: "max-w-wide",
  full: "max-w-none",
};

export interface PageProps {
  /** With a title the page starts with a PageHeader. */
  title?: ReactNode;
  subtitle?: ReactNode;
  actions?: ReactNode;
  width?: PageWidth;
  className?: string;
  children?: ReactNode;
}

export function Page({ title, subtitle, actions, width = "default", className, children }: PageProps) {
  return (
    <div className={cn("mx-auto w-full px-8 py-7", WIDTHS[width], className)}>
      {title !== undefined && <PageHeader title={title} subtitle={subtitle} actions={actions} />}
      {children}
    </div>
  );
}
