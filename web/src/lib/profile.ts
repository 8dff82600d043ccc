// Profile values shared by the top bar, the assistant and the page actions.
import { PRODUCT_INITIAL } from "./nav";

/** First letters of the first two blank-separated words, upper-cased; the product initial when unnamed. */
export function profileInitials(name: string | null | undefined): string {
  const words = (name ?? "").split(/\s+/).filter(Boolean);
  if (words.length === 0) return PRODUCT_INITIAL;
  return words
    .slice(0, 2)
    .map((w) => Array.from(w)[0])
    .join("")
    .toUpperCase();
}
