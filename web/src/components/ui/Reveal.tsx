// Entrance motion for presentation screens: fade and rise once, on mount or when scrolled into view.
import { motion } from "motion/react";
import type { ReactNode } from "react";

export const REVEAL_EASE = [0.32, 0.72, 0, 1] as const;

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
  const shown = { opacity: 1, y: 0 };
  return (
    <motion.div
      className={className}
      initial={{ opacity: 0, y: 16 }}
      {...(onScroll ? { whileInView: shown, viewport: { once: true, margin: "0px 0px -60px 0px" } } : { animate: shown })}
      transition={{ duration: 0.7, ease: REVEAL_EASE, delay }}
    >
      {children}
    </motion.div>
  );
}
