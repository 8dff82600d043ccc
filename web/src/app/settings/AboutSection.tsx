// About: replaying the guided tour and the list of keyboard shortcuts.
import { Compass } from "lucide-react";
import { Button } from "@/components/ui/Button";
import { Kbd } from "@/components/ui/Kbd";
import { requestTour } from "@/lib/events";
import { saveThen } from "@/lib/hostData";
import { setSetting } from "@/lib/settings";
import type { SectionProps } from "./load";
import { shortcutLines } from "./logic";
import { Panel } from "./Section";

export function AboutSection({ data }: SectionProps) {
  const startTour = async () => {
    if (await saveThen(() => setSetting("onboarding_tour_complete", false))) requestTour();
  };
  return (
    <>
      <Panel title="Guided tour" description="Replay the 12-step cinematic walkthrough of every tab.">
        <Button variant="accent" onClick={() => void startTour()}>
          <Compass /> Start tour
        </Button>
      </Panel>
      <Panel title="Keyboard shortcuts" description={`Vantoro v${data.version}`}>
        <ul aria-label="Keyboard shortcuts" className="divide-y divide-hairline">
          {shortcutLines().map((s) => (
            <li key={s.keys} className="flex h-9 items-center justify-between text-sm">
              <span className="text-foreground-2">{s.label}</span>
              <Kbd>{s.keys}</Kbd>
            </li>
          ))}
        </ul>
      </Panel>
    </>
  );
}
