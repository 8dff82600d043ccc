// Entrance motion for presentation screens: fade and rise once, on mount or when scrolled into view.
import * as m from "motion/react-m";
import { useEffect, useRef, useState, type ReactNode } from "react";

export const REVEAL_EASE = [0.32, 0.72, 0, 1] as const;

/** The element that scrolls `el` (the page area inside the shell), or null for the window. */
function scrollParent(el: HTMLElement): HTMLElement | null {
  for (let n = el.parentElement; n; n = n.parentElement) {
    const y = getComputedStyle(n).overflowY;
    if (y === "auto" || y === "scroll") return n;
  }
  return null;
}

export function Reveal({
  children,
  delay = 0,
  onScroll = true,
  className,
}: {
  children: ReactNode;
  delay?: number;
  /** Wait until the block scrolls into view (once); otherwise run on mount. */
  onScroll?: boolean;
  className?: string;
}) {
  const ref = useRef<HTMLDivElement>(null);
  // Starts hidden and flips after mounting: the shell's page transition turns off first-mount
  // animations below it, so an `initial` state alone would never be seen.
  const [shown, setShown] = useState(false);
  useEffect(() => {
    const el = ref.current;
    if (!onScroll || !el) {
      setShown(true);
      return;
    }
    // Observed against the scrolling page area itself, so a block below its fold stays hidden.
    const io = new IntersectionObserver(
      (entries) => {
        if (entries.some((e) => e.isIntersecting)) {
          setShown(true);
          io.disconnect();
        }
      },
      { root: scrollParent(el), rootMargin: "0px 0px -60px 0px" },
    );
    io.observe(el);
    return () => io.disconnect();
  }, [onScroll]);
  return (
    <m.div
      ref={ref}
      className={className}
      initial={false}
      animate={shown ? { opacity: 1, y: 0 } : { opacity: 0, y: 16 }}
      transition={{ duration: 0.7, ease: REVEAL_EASE, delay }}
    >
      {children}
    </m.div>
  );
}
