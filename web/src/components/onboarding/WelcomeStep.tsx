// The first-run welcome: the product, four promises and the way in.
import { ArrowRight, Gauge, Keyboard, Lock, Sparkles, type LucideIcon } from "lucide-react";
import { Button } from "@/components/ui/Button";
import { PRODUCT_INITIAL, PRODUCT_NAME } from "@/lib/nav";

const TILES: readonly [LucideIcon, string, string][] = [
  [Sparkles, "Smart assistant", "Knows your plan"],
  [Lock, "Private", "Your machine only"],
  [Gauge, "Live metrics", "MRR, waitlist, pipeline"],
  [Keyboard, "Keyboard-first", "Ctrl K for anything"],
];

export function WelcomeStep({ onNext }: { onNext: () => void }) {
  return (
    <div className="flex flex-col items-center px-8 pt-10 pb-8 text-center">
      <span className="grid size-14 place-items-center rounded-2xl bg-accent text-2xl font-bold text-accent-text shadow-glow-accent">
        {PRODUCT_INITIAL}
      </span>
      <h1 className="mt-5 text-3xl font-semibold tracking-title text-foreground">{PRODUCT_NAME}</h1>
      <p className="mt-2 text-sm text-muted">The founder workspace. Fully local. Keyboard-first.</p>
      <ul className="mt-8 grid w-full grid-cols-2 gap-2.5 text-left">
        {TILES.map(([Icon, title, subtitle]) => (
          <li key={title} className="flex items-center gap-3 rounded-xl border border-border bg-surface-2 px-3.5 py-3">
            <span className="grid size-8 shrink-0 place-items-center rounded-lg bg-accent-soft text-accent">
              <Icon className="size-4" />
            </span>
            <span className="min-w-0">
              <span className="block text-sm font-medium text-foreground">{title}</span>
              <span className="block truncate text-xs text-muted">{subtitle}</span>
            </span>
          </li>
        ))}
      </ul>
      <Button variant="accent" size="lg" autoFocus className="mt-8 w-full" onClick={onNext}>
        Get started <ArrowRight />
      </Button>
    </div>
  );
}
