// Icons as fixed markup for rows of long lists: lucide's drawing and attributes, built once, so a
// row mounting while the list scrolls runs no icon component.
import type { ReactElement } from "react";

/** A circle of a lucide drawing (grips, dots), on the same 24-unit grid as the paths. */
export interface StillCircle {
  cx: number;
  cy: number;
  r: number;
}

/**
 * An svg of `paths` (path data, or circles) on lucide's 24-unit grid (stroke 2, round caps and
 * joins, current colour), sized by CSS like a lucide icon. Build it once at module level and reuse
 * the element.
 */
export function stillIcon(paths: readonly (string | StillCircle)[], className?: string): ReactElement {
  return (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      width="24"
      height="24"
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      className={className}
      aria-hidden="true"
    >
      {paths.map((d) =>
        typeof d === "string" ? (
          <path key={d} d={d} />
        ) : (
          <circle key={`${d.cx},${d.cy},${d.r}`} cx={d.cx} cy={d.cy} r={d.r} />
        ),
      )}
    </svg>
  );
}

// lucide's drawings of the icons long lists use: chevron-down, chevron-right, grip-vertical, history,
// pencil, trash-2.
export const CHEVRON_DOWN = ["m6 9 6 6 6-6"];
export const CHEVRON_RIGHT = ["m9 18 6-6-6-6"];
export const GRIP_VERTICAL: readonly StillCircle[] = [
  { cx: 9, cy: 12, r: 1 },
  { cx: 9, cy: 5, r: 1 },
  { cx: 9, cy: 19, r: 1 },
  { cx: 15, cy: 12, r: 1 },
  { cx: 15, cy: 5, r: 1 },
  { cx: 15, cy: 19, r: 1 },
];
export const HISTORY = ["M3 12a9 9 0 1 0 9-9 9.75 9.75 0 0 0-6.74 2.74L3 8", "M3 3v5h5", "M12 7v5l4 2"];
export const PENCIL = [
  "M21.174 6.812a1 1 0 0 0-3.986-3.987L3.842 16.174a2 2 0 0 0-.5.83l-1.321 4.352a.5.5 0 0 0 .623.622l4.353-1.32a2 2 0 0 0 .83-.497z",
  "m15 5 4 4",
];
export const TRASH = [
  "M10 11v6",
  "M14 11v6",
  "M19 6v14a2 2 0 0 1-2 2H7a2 2 0 0 1-2-2V6",
  "M3 6h18",
  "M8 6V4a2 2 0 0 1 2-2h4a2 2 0 0 1 2 2v2",
];
