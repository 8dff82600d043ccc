// "Daily briefing": the last briefing the assistant wrote, kept until it is generated again.
import { Sparkles } from "lucide-react";
import { BusyButton } from "@/components/ui/BusyButton";
import { Card } from "@/components/ui/Card";
import { Skeleton } from "@/components/ui/Skeleton";
import { briefingStamp } from "./today";

export interface BriefingCardProps {
  /** Undefined while loading; "" when none was written yet. */
  text: string | undefined;
  at: string;
  busy: boolean;
  onGenerate: () => void;
}

export function BriefingCard({ text, at, busy, onGenerate }: BriefingCardProps) {
  return (
    <Card
      title="Daily briefing"
      extra={text ? <span className="font-mono text-xs text-muted">{briefingStamp(at)}</span> : undefined}
      className="col-span-full"
    >
      {text === undefined ? (
        <div className="flex flex-col gap-2">
          <Skeleton className="h-4 w-full" />
          <Skeleton className="h-4 w-4/5" />
        </div>
      ) : text ? (
        <p data-testid="briefing-text" className="selectable text-sm leading-relaxed whitespace-pre-wrap text-foreground-2">
          {text}
        </p>
      ) : (
        <div className="flex flex-col items-center gap-3 rounded-lg border border-dashed border-border-strong px-6 py-8 text-center">
          <p className="text-sm text-muted">Nothing yet. Generate a briefing to see today in one screen.</p>
          <BusyButton
            variant="secondary"
            size="sm"
            busy={busy}
            busyLabel="Generating…"
            icon={<Sparkles />}
            onClick={onGenerate}
          >
            Generate
          </BusyButton>
        </div>
      )}
    </Card>
  );
}
