// A panel with a small upper-case title row and a body.
import type { ReactNode } from "react";
import { cn } from "@/lib/cn";

export interface CardProps {
  title?: ReactNode;
  extra?: ReactNode;
  className?: string;
  bodyClassName?: string;
  children?: ReactNode;
}

export function Card({ title, extra, className, bodyClassName, children }: CardProps) {
  return (
    <section className={cn("rounded-xl border border-border bg-surface", className)}>
      {(title || extra) && (
        <header className="flex h-11 items-center justify-between gap-3 border-b border-hairline px-4">
          <h2 className="text-2xs font-semibold tracking-caps text-muted uppercase">{title}</h2>
          {extra && <div className="flex items-center gap-2">{extra}</div>}
        </header>
      )}
      <div className={cn("p-4", bodyClassName)}>{children}</div>
    </section>
  );
}
