// The features board: five status columns, cards moved between them by drag and drop, and AI prioritisation.
import {
  DndContext,
  DragOverlay,
  KeyboardSensor,
  PointerSensor,
  pointerWithin,
  rectIntersection,
  useDndContext,
  useDroppable,
  useSensor,
  useSensors,
  type CollisionDetection,
  type DragEndEvent,
  type DragStartEvent,
} from "@dnd-kit/core";
import { Plus, Sparkles } from "lucide-react";
import { useMemo, useState } from "react";
import { Button } from "@/components/ui/Button";
import { BusyButton } from "@/components/ui/BusyButton";
import { Page } from "@/components/ui/Page";
import { Skeleton } from "@/components/ui/Skeleton";
import { VirtualList } from "@/components/ui/VirtualList";
import { cn } from "@/lib/cn";
import { useNewRecord } from "@/lib/hooks";
import type { FeatureRow } from "@/lib/records";
import { FeatureCard, FeatureCardView } from "./FeatureCard";
import { FeatureDialog } from "./FeatureDialog";
import { STATUSES, cardSlotHeight, columnsOf, featuresSubtitle } from "./features";
import { useFeaturesData } from "./useFeaturesData";

// The pointer column first; keyboard drags have no pointer and fall back to overlap.
const collision: CollisionDetection = (args) => {
  const hits = pointerWithin(args);
  return hits.length ? hits : rectIntersection(args);
};

export default function FeaturesPage() {
  const { list, busy, drop, prioritize, reloadAll } = useFeaturesData();
  const [dialogOpen, setDialogOpen] = useState(false);
  const [draggingId, setDraggingId] = useState<string | null>(null);

  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 4 } }),
    useSensor(KeyboardSensor),
  );

  useNewRecord(() => setDialogOpen(true));

  const columns = useMemo(() => columnsOf(list ?? []), [list]);
  const dragging = draggingId ? list?.find((f) => f.id === draggingId) : undefined;

  const onDragStart = (e: DragStartEvent) => setDraggingId(String(e.active.id));

  const onDragEnd = (e: DragEndEvent) => {
    setDraggingId(null);
    const card = list?.find((f) => f.id === e.active.id);
    if (card) void drop(card, e.over ? String(e.over.id) : null);
  };

  return (
    <Page
      width="full"
      className="flex h-full flex-col"
      title="Features"
      subtitle={list ? featuresSubtitle(list) : "…"}
      actions={
        <>
          <BusyButton
            variant="secondary"
            busy={busy}
            // Before the board is in there is nothing to rank yet, not "no features".
            disabled={list === undefined}
            busyLabel="Prioritizing…"
            icon={<Sparkles />}
            onClick={() => void prioritize()}
          >
            Prioritize with AI
          </BusyButton>
          <Button variant="accent" onClick={() => setDialogOpen(true)}>
            <Plus />
            New feature
          </Button>
        </>
      }
    >
      <DndContext
        sensors={sensors}
        collisionDetection={collision}
        onDragStart={onDragStart}
        onDragEnd={onDragEnd}
        onDragCancel={() => setDraggingId(null)}
      >
        <div data-testid="board" className="grid min-h-[70vh] flex-1 grid-cols-5 gap-3">
          {STATUSES.map(({ status, label }) => (
            <Column key={status} status={status} label={label} features={list ? columns[status] : undefined} />
          ))}
        </div>
        <DragOverlay dropAnimation={null}>{dragging ? <FeatureCardView feature={dragging} overlay /> : null}</DragOverlay>
      </DndContext>

      <FeatureDialog open={dialogOpen} onOpenChange={setDialogOpen} reload={reloadAll} />
    </Page>
  );
}

// Five columns are painted and layered together whenever a card comes in: a few cards beyond each
// edge rather than eight keep that work small.
const COLUMN_OVERSCAN = 3;
const keyOf = (f: FeatureRow) => f.id;

function Column({ status, label, features }: { status: string; label: string; features: FeatureRow[] | undefined }) {
  const { setNodeRef, isOver } = useDroppable({ id: status });
  const { active } = useDndContext();
  return (
    <section
      ref={setNodeRef}
      data-testid={`column-${status}`}
      data-over={isOver || undefined}
      aria-label={label}
      className={cn(
        "flex min-h-0 min-w-0 flex-col rounded-xl border bg-surface transition-[border-color,box-shadow] duration-150",
        isOver ? "border-accent ring-2 ring-accent-soft" : "border-border",
      )}
    >
      <header className="flex h-10 shrink-0 items-center justify-between px-3">
        <h2 className="text-2xs font-semibold tracking-caps text-muted uppercase">{label}</h2>
        <span data-testid="column-count" className="font-mono text-xs text-muted tabular-nums">
          {features?.length ?? ""}
        </span>
      </header>
      {/* Opaque, so the browser scrolls it on the compositor instead of repainting every frame. */}
      <div className="min-h-0 flex-1 overflow-y-auto rounded-b-xl bg-surface px-2 pb-2">
        {features === undefined ? (
          <div className="flex flex-col gap-2">
            <Skeleton className="h-16 w-full rounded-lg" />
            <Skeleton className="h-16 w-full rounded-lg" />
          </div>
        ) : (
          <VirtualList
            items={features}
            getKey={keyOf}
            // Cards keep to the height their record gives them, so none is measured while scrolling.
            estimateSize={cardSlotHeight}
            fixedSize
            overscan={COLUMN_OVERSCAN}
            // A card scrolled out is reused for the one coming in, but for the card being dragged: the
            // drag holds its element (and its data) until the drop.
            recycleRows
            keepKey={active ? String(active.id) : null}
            renderItem={(f) => <FeatureCard feature={f} />}
          />
        )}
      </div>
    </section>
  );
}
