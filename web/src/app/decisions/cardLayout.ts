// How tall a decision card is, worked out from its text alone, so the long list never measures one.
import { decisionTags, type Decision } from "@/lib/records";

// Pixel sizes of the card's parts; DecisionCard.tsx draws them with the classes named here.
const LINE = 20; // text-sm line height: the title row (h-5) and each reasoning line (leading-5)
const REASONING_GAP = 6; // mt-1.5 above the reasoning
const TAGS_ROW = 28; // mt-2 + one h-5 row of pills
const ACTIONS = 32; // the edit and delete buttons (size icon, h-8) beside the text
const FRAME = 30; // py-3.5 top and bottom plus the 1px border
export const CARD_GAP = 10; // pb-2.5 below each card

/** Reasoning lines a card shows: the text is clamped there; the dialog and the tooltip hold the rest. */
export const REASONING_LINES = 2;
/** Up to this many characters on one line fit one reasoning line at the narrowest list width. */
const SHORT_LINE = 60;
/** Characters a wrapped line may lose to a long word that moves to the next line. */
const WRAP_SLACK = 15;

/** How many lines a card gives its reasoning: none when blank, one for a short single line, else the clamp. */
export function reasoningLines(reasoning: string | null | undefined): number {
  const text = (reasoning ?? "").trim();
  if (text === "") return 0;
  return text.length <= SHORT_LINE && !text.includes("\n") ? 1 : REASONING_LINES;
}

/**
 * Whether a clamped reasoning surely shows whole in its lines even at the narrowest list width: at
 * most two lines of text that each fit one drawn line, or one that fits two with room for the
 * words wrapping early. Cards whose text may be cut offer to open in place.
 */
export function reasoningFits(reasoning: string | null | undefined): boolean {
  const lines = (reasoning ?? "").trim().split("\n");
  if (lines.length > REASONING_LINES) return false;
  if (lines.length === REASONING_LINES) return lines.every((l) => l.length <= SHORT_LINE);
  return lines[0].length <= REASONING_LINES * SHORT_LINE - WRAP_SLACK;
}

/** The card's box height in px (without the gap below it). */
export function cardBoxHeight(d: Pick<Decision, "reasoning" | "tags_json">): number {
  const lines = reasoningLines(d.reasoning);
  const text = LINE + (lines > 0 ? REASONING_GAP + lines * LINE : 0) + (decisionTags(d).length > 0 ? TAGS_ROW : 0);
  return FRAME + Math.max(ACTIONS, text);
}

/** The room a card takes in the list: its box and the gap below. */
export const cardSlotHeight = (d: Pick<Decision, "reasoning" | "tags_json">): number => cardBoxHeight(d) + CARD_GAP;
