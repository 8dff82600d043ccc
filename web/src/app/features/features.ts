// Pure rules of the features board: the columns, badge tones, the move a drop makes and the new-feature form.
import type { BadgeTone } from "@/components/ui/Badge";
import type { Draft, Feature, FeatureRow } from "@/lib/records";

export const STATUSES = [
  { status: "idea", label: "Idea" },
  { status: "spec", label: "Spec'd" },
  { status: "building", label: "Building" },
  { status: "shipped", label: "Shipped" },
  { status: "killed", label: "Killed" },
] as const;

export type Status = (typeof STATUSES)[number]["status"];

export const EFFORTS = ["S", "M", "L"] as const;

/** The cards of each column in host order; features of an unknown status sit in no column. */
export function columnsOf<F extends Pick<FeatureRow, "status">>(features: readonly F[]): Record<Status, F[]> {
  const columns = Object.fromEntries(STATUSES.map((s) => [s.status, [] as F[]])) as Record<Status, F[]>;
  for (const f of features) columns[f.status as Status]?.push(f);
  return columns;
}

/** "12 total · 3 shipped". */
export function featuresSubtitle(features: readonly Pick<FeatureRow, "status">[]): string {
  return `${features.length} total · ${features.filter((f) => f.status === "shipped").length} shipped`;
}

/** P1 and P2 danger, P3 warning, P4 and P5 muted. */
export function priorityTone(priority: number): BadgeTone {
  if (priority <= 2) return "danger";
  if (priority === 3) return "warning";
  return "muted";
}

/** The status a drop writes: the column's, or null when the card stays where it is. */
export function dropStatus(cardStatus: string, overColumn: string | null | undefined): Status | null {
  if (!overColumn || overColumn === cardStatus) return null;
  return STATUSES.some((s) => s.status === overColumn) ? (overColumn as Status) : null;
}

/** The board after a card moved, as shown until the host's answer arrives. */
export function moveCard<F extends Pick<FeatureRow, "id" | "status">>(features: readonly F[], id: string, status: string): F[] {
  return features.map((f) => (f.id === id ? { ...f, status } : f));
}

export interface FeatureForm {
  name: string;
  description: string;
  status: Status;
  priority: number;
  effort_estimate: string;
  notes: string;
}

export function emptyFeatureForm(): FeatureForm {
  return { name: "", description: "", status: "idea", priority: 3, effort_estimate: "M", notes: "" };
}

/** The upsert of a new feature (no order_index: the host's 0 applies); null for a blank name. */
export function newFeaturePayload(form: FeatureForm): Draft<Feature> | null {
  if (form.name.trim() === "") return null;
  return { ...form };
}

/** Whether a card shows a description (blank text shows none). */
export const hasDescription = (f: Pick<FeatureRow, "description">): boolean => (f.description ?? "").trim() !== "";

// Pixel sizes of a card's parts, as FeatureCard.tsx draws them: py-2.5 and the border around one
// name line (h-5), the description's two text-xs lines (h-8 after mt-0.5) and the badge row (h-5 after mt-2).
const CARD_FRAME = 22;
const NAME_LINE = 20;
const DESCRIPTION = 34;
const BADGES = 28;
/** The gap under each card in its column (pb-2). */
export const CARD_GAP = 8;

/**
 * The room a card takes in its column. The name keeps to one line and the description to two, so
 * the height follows from the record alone and a scrolled column never measures a card.
 */
export function cardSlotHeight(f: Pick<FeatureRow, "description">): number {
  return CARD_FRAME + NAME_LINE + (hasDescription(f) ? DESCRIPTION : 0) + BADGES + CARD_GAP;
}
