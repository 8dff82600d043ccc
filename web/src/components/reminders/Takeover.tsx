// The full-window reminder: night sky for bedtime, the theme's surface otherwise; confirm, snooze,
// a dismiss cross that appears after 1.5 seconds and the time since it opened.
import { Bell, Moon, X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { Button } from "@/components/ui/Button";
import { cn } from "@/lib/cn";
import type { ScheduleEvent } from "@/lib/records";

export interface TakeoverProps {
  event: ScheduleEvent;
  openedAt: number;
  onDismiss: () => void;
  onSnooze: () => void;
  /** The snooze length the settings chose; five unless changed there. */
  snoozeMinutes?: number;
}

const two = (n: number) => String(n).padStart(2, "0");

/** "MM:SS" since the overlay opened. */
export function elapsedText(ms: number): string {
  const s = Math.max(0, Math.floor(ms / 1000));
  return `${two(Math.floor(s / 60))}:${two(s % 60)}`;
}

function useElapsed(openedAt: number): string {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const id = window.setInterval(() => setNow(Date.now()), 1000);
    return () => window.clearInterval(id);
  }, []);
  return elapsedText(now - openedAt);
}

export function Takeover({ event, openedAt, onDismiss, onSnooze, snoozeMinutes = 5 }: TakeoverProps) {
  const bedtime = event.kind === "bedtime";
  const elapsed = useElapsed(openedAt);
  const confirm = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    confirm.current?.focus();
    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") {
        e.preventDefault();
        e.stopPropagation();
        onDismiss();
      }
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [onDismiss]);

  return (
    <div
      role="alertdialog"
      aria-modal="true"
      aria-labelledby="takeover-title"
      data-testid="takeover"
      data-look={bedtime ? "bedtime" : "default"}
      className={cn(
        "fixed inset-0 layer-takeover flex flex-col items-center justify-center overflow-hidden px-10 text-center",
        "animate-[vantoro-appear_240ms_ease-out]",
        bedtime ? "text-(--night-text)" : "bg-gradient-to-b from-surface to-background text-foreground",
      )}
      style={
        bedtime
          ? { background: "radial-gradient(circle at center, var(--night-center) 0%, var(--night-edge) 70%)" }
          : undefined
      }
    >
      {bedtime && (
        <>
          <div aria-hidden className="pointer-events-none absolute -top-40 -left-32 size-[520px] rounded-full bg-(--night-glow) blur-[120px]" />
          <div aria-hidden className="pointer-events-none absolute -right-40 -bottom-48 size-[560px] rounded-full bg-(--night-glow-2) blur-[140px]" />
        </>
      )}
      <button
        type="button"
        aria-label="Dismiss"
        onClick={onDismiss}
        className="absolute top-12 right-8 grid size-10 place-items-center rounded-full opacity-0 transition-colors hover:bg-white/10 animate-[vantoro-appear_300ms_ease-out_1500ms_forwards]"
      >
        <X className="size-5" />
      </button>
      <div className="relative flex max-w-[720px] flex-col items-center">
        <span
          className={cn(
            "mb-6 grid size-16 place-items-center rounded-2xl",
            bedtime ? "bg-white/8 text-(--night-text)" : "bg-accent-soft text-accent",
          )}
        >
          {bedtime ? <Moon className="size-8" /> : <Bell className="size-8" />}
        </span>
        <p className={cn("mb-3 text-xs font-semibold tracking-[0.2em] uppercase", bedtime ? "opacity-70" : "text-muted")}>
          {bedtime ? "Wind-down reminder" : "Scheduled reminder"}
        </p>
        <h1 id="takeover-title" className="text-5xl font-semibold tracking-[-0.02em] break-words">
          {event.title || "Untitled"}
        </h1>
        {event.description && (
          <p className={cn("mt-4 max-w-[560px] text-lg whitespace-pre-line", bedtime ? "opacity-75" : "text-muted")}>
            {event.description}
          </p>
        )}
        <div className="mt-10 flex items-center gap-3">
          <Button ref={confirm} variant="accent" size="lg" onClick={onDismiss}>
            {bedtime ? "Okay, winding down" : "Got it"}
          </Button>
          <Button variant="outline" size="lg" onClick={onSnooze}>
            Snooze {snoozeMinutes} min
          </Button>
        </div>
      </div>
      <p className={cn("absolute bottom-8 font-mono text-xs tabular-nums", bedtime ? "opacity-60" : "text-muted")}>
        Esc to dismiss · <span data-testid="takeover-elapsed">{elapsed}</span>
      </p>
    </div>
  );
}
