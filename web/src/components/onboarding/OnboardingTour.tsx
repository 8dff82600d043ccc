// The onboarding tour: a modal card over a blurred backdrop that walks through the main pages.
import { useReducedMotion } from "motion/react";
import * as m from "motion/react-m";
import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from "react";
import { useLocation, useNavigate } from "react-router-dom";
import { Overlay, OverlayTitle } from "@/components/ui/Overlay";
import { TOUR_EVENT } from "@/lib/events";
import { TourCard } from "./TourCard";
import { TOUR_STEPS } from "./tourSteps";
import { markTourDone, tourDue } from "./tourState";

/** A due tour opens this long after the shell appears. */
const DUE_DELAY_MS = 600;

export function OnboardingTour() {
  const [open, setOpen] = useState(false);
  const [index, setIndex] = useState(0);
  const [direction, setDirection] = useState(1);
  const isOpen = useRef(false);
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const reduce = useReducedMotion();

  // Opening always starts at the first step; a request while open changes nothing.
  const start = useCallback(() => {
    if (isOpen.current) return;
    isOpen.current = true;
    setIndex(0);
    setDirection(1);
    setOpen(true);
  }, []);

  const end = useCallback(() => {
    if (!isOpen.current) return;
    isOpen.current = false;
    setOpen(false);
    void markTourDone();
  }, []);

  useEffect(() => {
    let alive = true;
    let timer: number | undefined;
    void tourDue().then((due) => {
      if (alive && due) timer = window.setTimeout(start, DUE_DELAY_MS);
    });
    window.addEventListener(TOUR_EVENT, start);
    return () => {
      alive = false;
      window.clearTimeout(timer);
      window.removeEventListener(TOUR_EVENT, start);
    };
  }, [start]);

  const route = TOUR_STEPS[index].route;
  useEffect(() => {
    if (open && route !== pathname) navigate(route);
  }, [open, route, pathname, navigate]);

  const go = (delta: number) => {
    const next = index + delta;
    if (next >= TOUR_STEPS.length) return end();
    if (next < 0) return;
    setDirection(delta);
    setIndex(next);
  };

  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key === "ArrowRight") go(1);
    else if (e.key === "ArrowLeft") go(-1);
    else {
      // The shell's own shortcuts rest while the tour holds the window.
      e.stopPropagation();
      return;
    }
    e.preventDefault();
    e.stopPropagation();
  };

  const focusNext = (e: Event) => {
    e.preventDefault();
    (e.currentTarget as HTMLElement).querySelector<HTMLElement>("[data-tour-next]")?.focus();
  };

  const centre = { x: "-50%", y: "-50%" };
  const hidden = reduce ? { ...centre, opacity: 0 } : { ...centre, opacity: 0, scale: 0.96, filter: "blur(6px)" };
  return (
    <Overlay
      open={open}
      onOpenChange={(o) => !o && end()}
      layer="layer-popover"
      scrimClassName="backdrop-blur-palette"
      scrimTestId="tour-backdrop"
      onOpenAutoFocus={focusNext}
    >
      <m.div
        className="fixed top-1/2 left-1/2 layer-popover w-card max-w-[92vw] outline-none"
        initial={hidden}
        animate={{ ...centre, opacity: 1, scale: 1, filter: "blur(0px)", transition: { duration: 0.24, ease: [0.16, 1, 0.3, 1] } }}
        exit={{ ...hidden, transition: { duration: 0.16 } }}
        onKeyDown={onKeyDown}
      >
        <OverlayTitle className="sr-only">{`Tour step ${index + 1} of ${TOUR_STEPS.length}`}</OverlayTitle>
        <TourCard
          index={index}
          direction={direction}
          reduce={Boolean(reduce)}
          onBack={() => go(-1)}
          onNext={() => go(1)}
          onSkip={end}
        />
      </m.div>
    </Overlay>
  );
}
