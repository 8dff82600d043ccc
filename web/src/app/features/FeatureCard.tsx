// One card of the board: grip handle, name on one line, description on at most two, and the
// priority / effort / pains badges; its height comes from cardSlotHeight.
import { useDraggable } from "@dnd-kit/core";
import { forwardRef, memo, type HTMLAttributes } from "react";
import { Badge } from "@/components/ui/Badge";
import { GRIP_VERTICAL, stillIcon } from "@/components/ui/stillIcon";
import { cn } from "@/lib/cn";
import type { FeatureRow } from "@/lib/records";
import { cardSlotHeight, hasDescription, priorityTone } from "./features";

// Fixed markup: a card mounts with every few scrolled frames of a long column.
const GRIP_ICON = stillIcon(GRIP_VERTICAL);

type CardProps = {
  feature: FeatureRow;
  /** Props of the grip handle that starts a drag. */
  handle?: HTMLAttributes<HTMLButtonElement> & { ref?: (el: HTMLElement | null) => void };
  /** The copy that follows the pointer. */
  overlay?: boolean;
  /** The card whose copy is being dragged. */
  lifted?: boolean;
};

export const FeatureCardView = forwardRef<HTMLDivElement, CardProps>(function FeatureCardView(
  { feature: f, handle, overlay, lifted },
  ref,
) {
  const { ref: handleRef, ...handleProps } = handle ?? {};
  return (
    <div
      ref={ref}
      data-testid={overlay ? "drag-overlay" : "feature-card"}
      data-feature-id={f.id}
      className={cn(
        "flex gap-1.5 rounded-lg border border-border bg-surface-2 py-2.5 pr-3 pl-1.5",
        overlay && "cursor-grabbing opacity-80 shadow-pop",
        lifted && "opacity-40",
      )}
    >
      <button
        type="button"
        ref={handleRef}
        aria-label={`Move ${f.name}`}
        className="grid h-5 w-4 shrink-0 cursor-grab touch-none place-items-center rounded-sm text-muted-2 hover:text-foreground-2 [&_svg]:size-3.5"
        {...handleProps}
      >
        {GRIP_ICON}
      </button>
      <div className="min-w-0 flex-1">
        <p className="h-5 truncate text-sm font-medium text-foreground" title={f.name}>
          {f.name}
        </p>
        {hasDescription(f) && (
          <p className="mt-0.5 line-clamp-2 h-8 text-xs break-words text-muted" title={f.description ?? undefined}>
            {f.description}
          </p>
        )}
        <div className="mt-2 flex h-5 items-center gap-1 overflow-hidden">
          <Badge tone={priorityTone(Number(f.priority))}>P{f.priority}</Badge>
          {f.effort_estimate && <Badge tone="muted">{f.effort_estimate}</Badge>}
          {f.pain_count > 0 && <Badge tone="accent">{f.pain_count} pains</Badge>}
        </div>
      </div>
    </div>
  );
});

/** A card on the board that can be dragged by its handle; memoised so a scrolled column re-renders only new cards. */
export const FeatureCard = memo(function FeatureCard({ feature }: { feature: FeatureRow }) {
  const { attributes, listeners, setNodeRef, setActivatorNodeRef, isDragging } = useDraggable({
    id: feature.id,
    data: { status: feature.status },
  });
  return (
    <div ref={setNodeRef} style={{ height: cardSlotHeight(feature) }}>
      <FeatureCardView
        feature={feature}
        lifted={isDragging}
        handle={{ ...attributes, ...listeners, ref: setActivatorNodeRef }}
      />
    </div>
  );
});
