// One step of the tour: progress bars, the step's icon and texts, and its buttons.
import { ArrowLeft, ArrowRight, X } from "lucide-react";
import { AnimatePresence } from "motion/react";
import * as m from "motion/react-m";
import { Button } from "@/components/ui/Button";
import { cn } from "@/lib/cn";
import { TOUR_STEPS } from "./tourSteps";

interface TourCardProps {
  index: number;
  /** 1 when moving forward, -1 when going back: the side the next card comes from. */
  direction: number;
  reduce: boolean;
  onBack: () => void;
  onNext: () => void;
  onSkip: () => void;
}

/** A tint of a step's accent colour at the given strength (percent). */
const tint = (accent: string, percent: number) => `color-mix(in srgb, ${accent} ${percent}%, transparent)`;

export function TourCard({ index, direction, reduce, onBack, onNext, onSkip }: TourCardProps) {
  const step = TOUR_STEPS[index];
  const last = index === TOUR_STEPS.length - 1;
  const Icon = step.icon;
  // Variants take the direction from AnimatePresence, so a leaving step goes the way of the latest move.
  const away = (side: number) =>
    reduce ? { opacity: 0 } : { opacity: 0, x: 28 * side, scale: 0.98, filter: "blur(4px)" };
  const variants = {
    enter: (d: number) => away(d),
    shown: { opacity: 1, x: 0, scale: 1, filter: "blur(0px)", transition: { duration: 0.22, ease: [0.16, 1, 0.3, 1] } },
    leave: (d: number) => ({ ...away(-d), transition: { duration: 0.14 } }),
  } as const;

  return (
    <div data-testid="tour-card" className="overflow-hidden rounded-2xl border border-border-strong bg-surface p-6 shadow-pop">
      <div className="flex items-center justify-between gap-4">
        <ol aria-hidden className="flex items-center gap-1">
          {TOUR_STEPS.map((_, i) => (
            <li
              key={i}
              className={cn(
                "h-1 rounded-full transition-[width,background-color] duration-300",
                i === index ? "w-5" : "w-2",
                i < index ? "bg-foreground-2" : i > index && "bg-border-strong",
              )}
              style={i === index ? { background: step.accent } : undefined}
            />
          ))}
        </ol>
        <Button variant="ghost" size="sm" aria-label="Skip tour" onClick={onSkip}>
          Skip <X />
        </Button>
      </div>

      {/* Only the step's texts move; the buttons stay put and keep the keyboard focus. */}
      <div className="relative">
        <AnimatePresence mode="popLayout" initial={false} custom={direction}>
          <m.div
            key={index}
            custom={direction}
            variants={variants}
            initial="enter"
            animate="shown"
            exit="leave"
          >
            <span
              className="mt-6 grid size-11 place-items-center rounded-xl"
              style={{ background: tint(step.accent, 16), color: step.accent, boxShadow: `inset 0 0 0 1px ${tint(step.accent, 30)}` }}
            >
              <Icon className="size-5" />
            </span>
            <p className="mt-4 text-2xs font-medium tracking-caps text-muted uppercase">
              Step {index + 1} / {TOUR_STEPS.length}
            </p>
            <h2 className="mt-1 text-2xl font-semibold tracking-title text-foreground">{step.title}</h2>
            <p className="mt-2 text-sm leading-relaxed text-foreground-2">{step.body}</p>
            {step.hint && (
              <p className="mt-4 inline-flex rounded-full border border-border bg-surface-2 px-2.5 py-1 font-mono text-2xs text-muted">
                {step.hint}
              </p>
            )}
          </m.div>
        </AnimatePresence>
      </div>

      <div className="mt-6 flex items-center justify-between gap-3">
        <Button variant="secondary" size="sm" disabled={index === 0} onClick={onBack}>
          <ArrowLeft /> Back
        </Button>
        <span className="text-2xs text-muted-2">← → arrow keys</span>
        <Button variant="accent" size="sm" data-tour-next onClick={onNext}>
          {last ? "Finish" : "Next"} {!last && <ArrowRight />}
        </Button>
      </div>
    </div>
  );
}
