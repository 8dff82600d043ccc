// A panel that slides in from the right edge over a scrim, with a header and a close button.
import * as m from "motion/react-m";
import { X } from "lucide-react";
import type { ReactNode } from "react";
import { cn } from "@/lib/cn";
import { Overlay, OverlayClose, OverlayTitle, focusFirstField } from "./Overlay";

export interface SheetProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: ReactNode;
  /** A small upper-case line above the title ("Customer timeline"). */
  eyebrow?: ReactNode;
  /** A line under the title. */
  description?: ReactNode;
  /** Shown left of the title (an icon tile). */
  icon?: ReactNode;
  /** Shown right of the title, before the close button (key hints, header buttons). */
  actions?: ReactNode;
  /** Panel width in pixels; never wider than the window. */
  width?: number;
  testId?: string;
  scrimTestId?: string;
  onOpenAutoFocus?: (e: Event) => void;
  className?: string;
  children?: ReactNode;
}

export function Sheet({
  open,
  onOpenChange,
  title,
  eyebrow,
  description,
  icon,
  actions,
  width,
  testId,
  scrimTestId,
  onOpenAutoFocus = focusFirstField,
  className,
  children,
}: SheetProps) {
  return (
    <Overlay
      open={open}
      onOpenChange={onOpenChange}
      layer="layer-sheet"
      scrimClassName="backdrop-blur-scrim"
      scrimTestId={scrimTestId}
      onOpenAutoFocus={onOpenAutoFocus}
    >
      <m.aside
        data-testid={testId}
        style={width ? { width } : undefined}
        className={cn(
          "layer-sheet fixed top-8 right-0 bottom-0 flex w-sheet max-w-[100vw] flex-col border-l border-border bg-surface shadow-pop outline-none",
          className,
        )}
        initial={{ x: "100%" }}
        animate={{ x: 0 }}
        exit={{ x: "100%" }}
        transition={{ duration: 0.34, ease: [0.32, 0.72, 0, 1] }}
      >
        <header className="flex shrink-0 items-center gap-3 px-5 pt-5 pb-4">
          {icon}
          <div className="min-w-0 flex-1">
            {eyebrow && <p className="text-3xs font-semibold tracking-widest text-muted uppercase">{eyebrow}</p>}
            <OverlayTitle className="truncate text-md font-semibold tracking-title text-foreground">
              {title}
            </OverlayTitle>
            {description && <p className="truncate text-xs text-muted">{description}</p>}
          </div>
          {actions}
          <OverlayClose
            aria-label="Close"
            className="grid size-8 shrink-0 place-items-center rounded-lg text-muted transition-colors hover:bg-surface-2 hover:text-foreground"
          >
            <X className="size-4" />
          </OverlayClose>
        </header>
        {children}
      </m.aside>
    </Overlay>
  );
}
