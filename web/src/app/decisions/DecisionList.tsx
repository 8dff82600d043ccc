// The decisions journal: the four list states, "No matches" under an active filter, then the cards
// in a windowed list that knows each closed card's height before the card mounts (opened ones are measured).
import { Gavel, Search } from "lucide-react";
import { EmptyList, ListState, type ListStateProps } from "@/components/ui/ListState";
import { SkeletonRows } from "@/components/ui/Skeleton";
import { VirtualList } from "@/components/ui/VirtualList";
import { useOpenRows } from "@/lib/hooks";
import type { Decision } from "@/lib/records";
import { DecisionCard } from "./DecisionCard";
import { cardSlotHeight } from "./cardLayout";

const NO_DECISIONS = {
  icon: Gavel,
  title: "No decisions yet",
  description: "Record the why behind your big choices. Your future self will thank you.",
  newLabel: "Record decision",
};

interface Props {
  state: ListStateProps<Decision[]>["state"];
  /** The decisions the tag and the search let through. */
  listed: Decision[];
  filtered: boolean;
  onEdit: (d: Decision) => void;
  onDelete: (d: Decision) => void;
}

const keyOf = (d: Decision) => d.id;

export function DecisionList({ state, listed, filtered, onEdit, onDelete }: Props) {
  const [open, toggle] = useOpenRows();
  return (
    <ListState state={state} skeleton={<SkeletonRows rows={4} rowHeight={88} />} empty={NO_DECISIONS}>
      {() =>
        listed.length === 0 ? (
          filtered ? (
            <EmptyList icon={Search} title="No matches" description="Try clearing filters." />
          ) : (
            <EmptyList {...NO_DECISIONS} />
          )
        ) : (
          <VirtualList
            items={listed}
            getKey={keyOf}
            // Cards are as tall as cardLayout says (their text is clamped to it), so only opened ones are measured.
            estimateSize={cardSlotHeight}
            fixedSize={(d) => !open.has(d.id)}
            // Cards are tall and full of text: each its own layer, so one coming in rasters only itself.
            layeredRows
            // Cards hold no state of their own: a card scrolled out is reused for the one coming in.
            recycleRows
            renderItem={(d) => (
              <DecisionCard decision={d} onEdit={onEdit} onDelete={onDelete} open={open.has(d.id)} onToggle={toggle} />
            )}
          />
        )
      }
    </ListState>
  );
}
