// The strategy tab: one free-form text, written whole shortly after each change and at once when
// the tab or the page is left.
import { useEffect, useRef, useState } from "react";
import { Textarea } from "@/components/ui/Field";
import { ListState } from "@/components/ui/ListState";
import { Skeleton } from "@/components/ui/Skeleton";
import { announceSaved } from "@/lib/events";
import { useHostData } from "@/lib/hostData";
import { getSetting, setSetting } from "@/lib/settings";
import { coalescer } from "./coalesce";

/** Long enough to merge a burst of typing into one write, short enough to feel instant. */
const PAUSE_MS = 400;

export function StrategyTab() {
  const strategy = useHostData(() => getSetting("launch_strategy"));
  return (
    <ListState state={strategy} isEmpty={() => false} empty={{ title: "" }} skeleton={<Skeleton className="h-96 w-full" />}>
      {(text) => <StrategyEditor initial={text} />}
    </ListState>
  );
}

function StrategyEditor({ initial }: { initial: string }) {
  const [text, setText] = useState(initial);
  const writer = useRef(
    coalescer(async (value) => {
      await setSetting("launch_strategy", value);
      announceSaved("strategy");
    }, PAUSE_MS),
  );
  // Leaving the tab or the page writes whatever still waits.
  useEffect(() => {
    const w = writer.current;
    const flush = () => w.flush();
    window.addEventListener("pagehide", flush);
    return () => {
      window.removeEventListener("pagehide", flush);
      w.flush();
    };
  }, []);

  return (
    <div>
      <Textarea
        aria-label="Launch strategy"
        spellCheck={false}
        className="min-h-[60vh] font-mono text-sm leading-relaxed"
        value={text}
        onChange={(e) => {
          setText(e.target.value);
          writer.current.push(e.target.value);
        }}
        onBlur={() => writer.current.flush()}
      />
      <p className="mt-2 text-2xs text-muted">Edits save automatically.</p>
    </div>
  );
}
