// Soft colour glows behind a presentation screen. Radial gradients rather than blur filters: the
// window may paint without a GPU, and a still gradient costs nothing once drawn.
import { cn } from "@/lib/cn";

const GLOW = "absolute rounded-full";

export function Glows({ className }: { className?: string }) {
  return (
    <div aria-hidden className={cn("pointer-events-none absolute inset-0 overflow-hidden", className)}>
      <div className={cn(GLOW, "-top-64 left-1/2 size-[720px] -translate-x-1/2 bg-[radial-gradient(closest-side,var(--accent),transparent)] opacity-25")} />
      <div className={cn(GLOW, "top-[480px] -left-64 size-[560px] bg-[radial-gradient(closest-side,var(--success),transparent)] opacity-10")} />
      <div className={cn(GLOW, "top-[1100px] -right-64 size-[620px] bg-[radial-gradient(closest-side,var(--accent-strong),transparent)] opacity-15")} />
    </div>
  );
}
