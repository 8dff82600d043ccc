// Card heights of the decisions journal: reasoning lines by text, and the box each shape of card gets.
import { describe, expect, it } from "vitest";
import { CARD_GAP, REASONING_LINES, cardBoxHeight, cardSlotHeight, reasoningFits, reasoningLines } from "./cardLayout";

describe("reasoningLines", () => {
  it.each([
    [null, 0],
    ["", 0],
    ["  \n ", 0],
    ["Cheaper.", 1],
    ["x".repeat(60), 1],
    ["x".repeat(61), REASONING_LINES],
    ["Cash up front.\nLess churn.", REASONING_LINES],
    ["  padded but short  ", 1],
  ])("%j → %i", (text, lines) => expect(reasoningLines(text)).toBe(lines));
});

describe("reasoningFits", () => {
  it.each([
    [null, true],
    ["Cheaper.", true],
    ["Cash up front.\nLess churn.", true],
    ["  Cash up front.\nLess churn.  ", true],
    ["x".repeat(105), true],
    ["x".repeat(106), false],
    ["x".repeat(60) + "\n" + "y".repeat(60), true],
    ["x".repeat(61) + "\nshort", false],
    ["one\ntwo\nthree", false],
  ])("%j → %s", (text, fits) => expect(reasoningFits(text)).toBe(fits));
});

describe("cardBoxHeight", () => {
  const tags = '["pricing"]';
  it.each([
    // Title alone: the two buttons (32) are the tallest part; + padding and border (30).
    ["title only", { reasoning: null, tags_json: null }, 62],
    ["unreadable tags count as none", { reasoning: null, tags_json: "{oops" }, 62],
    ["title and tags", { reasoning: null, tags_json: tags }, 30 + 20 + 28],
    ["one reasoning line", { reasoning: "Cheaper.", tags_json: "[]" }, 30 + 20 + 6 + 20],
    ["clamped reasoning and tags", { reasoning: "Long.\n".repeat(40), tags_json: tags }, 30 + 20 + 6 + 40 + 28],
  ])("%s", (_, d, px) => {
    expect(cardBoxHeight(d)).toBe(px);
    expect(cardSlotHeight(d)).toBe(px + CARD_GAP);
  });

  it("does not grow past the clamp however long the reasoning", () => {
    const short = cardBoxHeight({ reasoning: "x".repeat(80), tags_json: null });
    expect(cardBoxHeight({ reasoning: "word ".repeat(5000), tags_json: null })).toBe(short);
  });
});
