// The dimmed, blurred layer under an animated overlay. It starts below the title bar so the
// window can still be moved and closed while an overlay is open.
import type { HTMLMotionProps } from "motion/react";
import * as m from "motion/react-m";
import { cn } from "@/lib/cn";

type ScrimProps = HTMLMotionProps<"div"> & { fadeSeconds: number };

export function Scrim({ className, fadeSeconds, ...rest }: ScrimProps) {
  return (
    <m.div
      className={cn("fixed inset-x-0 top-8 bottom-0 bg-scrim", className)}
      initial={{ opacity: 0 }}
      animate={{ opacity: 1 }}
      exit={{ opacity: 0 }}
      transition={{ duration: fadeSeconds }}
      {...rest}
    />
  );
}
