// Joins class names, skipping falsy ones; later classes win over earlier ones of the same kind.
import { clsx, type ClassValue } from "clsx";
import { extendTailwindMerge } from "tailwind-merge";

// The theme's own scales, so that a later `text-xs` replaces an earlier `text-sm` and a later
// `layer-dialog` replaces an earlier `layer-sheet`.
const merge = extendTailwindMerge({
  extend: {
    theme: {
      text: ["3xs", "2xs", "md"],
    },
    classGroups: {
      z: [{ layer: ["raised", "sheet", "dialog", "palette", "popover", "tooltip", "takeover", "titlebar"] }],
    },
  },
});

export function cn(...parts: ClassValue[]): string {
  return merge(clsx(parts));
}
