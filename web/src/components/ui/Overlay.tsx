// The scaffold under every floating panel (palette, side sheets): modal root, portal, scrim, focus
// and Escape handling, with enter and exit animations. The panel itself is the one child.
import * as RD from "@radix-ui/react-dialog";
import { AnimatePresence } from "motion/react";
import type { ReactElement } from "react";
import { cn } from "@/lib/cn";
import { Scrim } from "./Scrim";

export interface OverlayProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The layer class of the scrim and panel, such as "layer-sheet" or "layer-palette". */
  layer: string;
  scrimClassName?: string;
  scrimTestId?: string;
  fadeSeconds?: number;
  /** Where focus goes on open; the default focuses the panel's first field. */
  onOpenAutoFocus?: (e: Event) => void;
  /** One animated element (a motion component); it receives the dialog props. */
  children: ReactElement;
}

export function focusFirstField(e: Event) {
  e.preventDefault();
  const panel = e.currentTarget as HTMLElement;
  (panel.querySelector<HTMLElement>("[data-autofocus], input, textarea, select") ?? panel).focus();
}

export function Overlay({
  open,
  onOpenChange,
  layer,
  scrimClassName,
  scrimTestId,
  fadeSeconds = 0.2,
  onOpenAutoFocus = focusFirstField,
  children,
}: OverlayProps) {
  return (
    <RD.Root open={open} onOpenChange={onOpenChange}>
      <AnimatePresence>
        {open && (
          <RD.Portal forceMount>
            <RD.Overlay asChild forceMount>
              <Scrim data-testid={scrimTestId} className={cn(layer, scrimClassName)} fadeSeconds={fadeSeconds} />
            </RD.Overlay>
            <RD.Content asChild forceMount aria-describedby={undefined} onOpenAutoFocus={onOpenAutoFocus}>
              {children}
            </RD.Content>
          </RD.Portal>
        )}
      </AnimatePresence>
    </RD.Root>
  );
}

/** The accessible name of an overlay, for panels without a visible title. */
export const OverlayTitle = RD.Title;
/** Closes the overlay it sits in. */
export const OverlayClose = RD.Close;
