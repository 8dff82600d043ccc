// Hover hints after the shared 400 ms delay (the provider sits at the root of the app).
import * as RT from "@radix-ui/react-tooltip";
import type { ReactNode } from "react";

export const TOOLTIP_DELAY_MS = 400;

export function TooltipProvider({ children }: { children: ReactNode }) {
  return (
    <RT.Provider delayDuration={TOOLTIP_DELAY_MS} skipDelayDuration={200}>
      {children}
    </RT.Provider>
  );
}

export interface TooltipProps {
  content: ReactNode;
  side?: "top" | "right" | "bottom" | "left";
  children: ReactNode;
  disabled?: boolean;
}

export function Tooltip({ content, side = "bottom", children, disabled }: TooltipProps) {
  if (disabled) return <>{children}</>;
  return (
    <RT.Root>
      <RT.Trigger asChild>{children}</RT.Trigger>
      <RT.Portal>
        <RT.Content
          side={side}
          sideOffset={6}
          className="layer-tooltip rounded-md border border-border-strong bg-surface-3 px-2 py-1 text-xs text-foreground shadow-pop data-[state=delayed-open]:animate-[vantoro-tip_120ms_ease-out]"
        >
          {content}
        </RT.Content>
      </RT.Portal>
    </RT.Root>
  );
}
