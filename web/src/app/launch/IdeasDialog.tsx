// The "Review ideas" dialog: the suggested tweets and video idea, discarded or added all at once.
import { Badge } from "@/components/ui/Badge";
import { BusyButton } from "@/components/ui/BusyButton";
import { Button } from "@/components/ui/Button";
import { Dialog } from "@/components/ui/Dialog";
import type { ContentIdeas } from "@/lib/aiPrompts";

export interface IdeasDialogProps {
  ideas: ContentIdeas | null;
  adding: boolean;
  onDiscard: () => void;
  onAddAll: () => void;
}

export function IdeasDialog({ ideas, adding, onDiscard, onAddAll }: IdeasDialogProps) {
  return (
    <Dialog
      open={ideas !== null}
      onOpenChange={(o) => !o && !adding && onDiscard()}
      wide
      title="Review ideas"
      footer={
        <>
          <Button variant="ghost" disabled={adding} onClick={onDiscard}>
            Discard
          </Button>
          <BusyButton variant="accent" busy={adding} busyLabel="Adding…" onClick={onAddAll}>
            Add all
          </BusyButton>
        </>
      }
    >
      {ideas && (
        <ul className="flex flex-col gap-2">
          {ideas.tweets.map((t, i) => (
            <li key={i} data-testid="idea" className="flex items-start gap-3 rounded-lg border border-border px-3 py-2.5 text-sm">
              <Badge tone="muted" className="shrink-0">
                tweet
              </Badge>
              <span className="min-w-0 whitespace-pre-wrap text-foreground-2 select-text">{t}</span>
            </li>
          ))}
          <li data-testid="idea" className="flex items-start gap-3 rounded-lg border border-border px-3 py-2.5 text-sm">
            <Badge tone="accent" className="shrink-0">
              youtube
            </Badge>
            <div className="min-w-0 select-text">
              <p className="font-semibold text-foreground">{ideas.youtube.title}</p>
              <p className="mt-0.5 text-foreground-2">{ideas.youtube.angle}</p>
            </div>
          </li>
        </ul>
      )}
    </Dialog>
  );
}
