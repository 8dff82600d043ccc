// Grey stand-ins with the shape of the content that is loading, so nothing jumps when it arrives.
import { cn } from "@/lib/cn";

/** One block; size it with classes (h-4 w-40, size-8 rounded-full, ...). */
export function Skeleton({ className }: { className?: string }) {
  // A few slow pulses, then still: a load that hangs costs no CPU.
  return <div aria-hidden className={cn("animate-skeleton rounded-md bg-surface-3", className)} />;
}

/** Rows of a list or table while it loads; `rowHeight` should match the real rows (px). */
export function SkeletonRows({ rows = 5, rowHeight = 44, className }: { rows?: number; rowHeight?: number; className?: string }) {
  return (
    <div data-testid="list-skeleton" aria-busy="true" aria-label="Loading" className={cn("flex flex-col", className)}>
      {Array.from({ length: rows }, (_, i) => (
        <div key={i} style={{ height: rowHeight }} className="flex items-center gap-3 border-b border-hairline px-4">
          <Skeleton className="h-3 w-1/3" />
          <Skeleton className="h-3 w-1/5" />
          <Skeleton className="ml-auto h-3 w-16" />
        </div>
      ))}
    </div>
  );
}
