// Modal dialogs in two widths (normal and wide) with a close cross, outside-click and Escape.
import * as RD from "@radix-ui/react-dialog";
import { X } from "lucide-react";
import type { ReactNode } from "react";
import { cn } from "@/lib/cn";

export interface DialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: ReactNode;
  /** A small upper-case line above the title ("Targets"). */
  caption?: ReactNode;
  description?: ReactNode;
  wide?: boolean;
  footer?: ReactNode;
  children?: ReactNode;
}

export function Dialog({ open, onOpenChange, title, caption, description, wide, footer, children }: DialogProps) {
  return (
    <RD.Root open={open} onOpenChange={onOpenChange}>
      <RD.Portal>
        <RD.Overlay className="fixed inset-x-0 top-8 bottom-0 layer-dialog bg-scrim backdrop-blur-scrim data-[state=open]:animate-[vantoro-fade_160ms_ease-out] data-[state=closed]:animate-[vantoro-fade-out_120ms_ease-in]" />
        <RD.Content
          onOpenAutoFocus={(e) => {
            // Start in the first field; a dialog without one holds focus itself rather than
            // ringing the close cross.
            e.preventDefault();
            const content = e.currentTarget as HTMLElement;
            // A marked element wins over the first field in document order.
            const field =
              content.querySelector<HTMLElement>("[data-autofocus]") ??
              content.querySelector<HTMLElement>("input, textarea, select");
            (field ?? content).focus();
          }}
          className={cn(
            "fixed top-1/2 left-1/2 layer-dialog flex max-h-[85vh] w-[calc(100vw-48px)] -translate-x-1/2 -translate-y-1/2 flex-col",
            "rounded-2xl border border-border bg-surface text-foreground shadow-pop outline-none",
            "data-[state=open]:animate-[vantoro-pop_180ms_cubic-bezier(0.16,1,0.3,1)] data-[state=closed]:animate-[vantoro-fade-out_120ms_ease-in]",
            wide ? "max-w-dialog-wide" : "max-w-dialog",
          )}
        >
          <div className="flex items-start justify-between gap-4 px-5 pt-5 pb-3">
            <div className="min-w-0">
              {caption && <p className="mb-1 text-2xs font-semibold tracking-caps text-muted uppercase">{caption}</p>}
              <RD.Title className="text-md font-semibold tracking-title">{title}</RD.Title>
              {description ? (
                <RD.Description className="mt-1 text-sm text-muted">{description}</RD.Description>
              ) : (
                <RD.Description className="sr-only">{title}</RD.Description>
              )}
            </div>
            <RD.Close
              aria-label="Close"
              className="-mt-1 -mr-1 grid size-7 place-items-center rounded-md text-muted transition-colors hover:bg-surface-2 hover:text-foreground"
            >
              <X className="size-4" />
            </RD.Close>
          </div>
          <div className="min-h-0 flex-1 overflow-y-auto px-5 pb-5">{children}</div>
          {footer && (
            <div className="flex justify-end gap-2 border-t border-hairline px-5 py-3.5">{footer}</div>
          )}
        </RD.Content>
      </RD.Portal>
    </RD.Root>
  );
}
