// Icons as fixed markup for rows of long lists: lucide's drawing and attributes, built once, so a
// row mounting while the list scrolls runs no icon component.
import type { ReactElement } from "react";

/**
 * An svg of `paths` on lucide's 24-unit grid (stroke 2, round caps and joins, current colour),
 * sized by CSS like a lucide icon. Build it once at module level and reuse the element.
 */
export function stillIcon(paths: readonly string[], className?: string): ReactElement {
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
      {paths.map((d) => (
        <path key={d} d={d} />
      ))}
    </svg>
  );
}

/** lucide's chevron-down. */
export const CHEVRON_DOWN = ["m6 9 6 6 6-6"];
