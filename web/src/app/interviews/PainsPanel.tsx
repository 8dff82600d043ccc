// The pains heard so far, most frequent first, each opening the interviews behind it.
import { ChevronRight, Flame, X } from "lucide-react";
import { useEffect, useState } from "react";
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { ListState } from "@/components/ui/ListState";
import { SkeletonRows } from "@/components/ui/Skeleton";
import { VirtualList } from "@/components/ui/VirtualList";
import { cn } from "@/lib/cn";
import { db } from "@/lib/db";
import { errorText } from "@/lib/errors";
import { formatDate } from "@/lib/format";
import type { HostData } from "@/lib/hostData";
import type { Interview, PainRow } from "@/lib/records";

export interface PainsPanelProps {
  pains: HostData<PainRow[]>;
  /** The pain to open at once (a jump from the palette). */
  openId: string | null;
  onOpenInterview: (id: string) => void;
  onClose: () => void;
}

export function PainsPanel({ pains, openId, onOpenInterview, onClose }: PainsPanelProps) {
  const [expanded, setExpanded] = useState<string | null>(openId);
  useEffect(() => setExpanded(openId), [openId]);

  return (
    <aside
      data-testid="pains-panel"
      aria-label="Pains"
      className="flex min-h-0 w-[520px] max-w-[55%] shrink-0 flex-col overflow-hidden rounded-xl border border-border bg-surface"
    >
      <header className="flex items-center gap-3 border-b border-hairline px-5 pt-4 pb-3">
        <div className="min-w-0 flex-1">
          <h2 className="text-lg font-semibold text-foreground">Pains</h2>
          <p className="text-xs text-muted">Merged across interviews by extraction; most frequent first.</p>
        </div>
        <Button variant="ghost" size="sm" onClick={onClose}>
          <X />
          Close
        </Button>
      </header>
      <div className="min-h-0 flex-1 overflow-y-auto p-2">
        <ListState
          state={pains}
          skeleton={<SkeletonRows rows={6} rowHeight={40} />}
          empty={{ icon: Flame, title: "No pains yet", description: "Extract an interview to collect its pains." }}
        >
          {(list) => (
            <VirtualList
              items={list}
              getKey={(p) => p.id}
              estimateSize={40}
              renderItem={(p) => (
                <PainRowView
                  pain={p}
                  open={expanded === p.id}
                  onToggle={() => setExpanded((cur) => (cur === p.id ? null : p.id))}
                  onOpenInterview={onOpenInterview}
                />
              )}
            />
          )}
        </ListState>
      </div>
    </aside>
  );
}

function PainRowView({
  pain,
  open,
  onToggle,
  onOpenInterview,
}: {
  pain: PainRow;
  open: boolean;
  onToggle: () => void;
  onOpenInterview: (id: string) => void;
}) {
  return (
    <div data-testid="pain-row" data-pain-id={pain.id} className={cn("rounded-md", open && "bg-surface-2")}>
      <button
        type="button"
        aria-expanded={open}
        onClick={onToggle}
        className="flex h-10 w-full items-center gap-2.5 rounded-md px-2 text-left hover:bg-surface-2"
      >
        <ChevronRight aria-hidden className={cn("size-3.5 shrink-0 text-muted transition-transform", open && "rotate-90")} />
        <span className="min-w-0 flex-1 truncate text-sm text-foreground" title={pain.description}>
          {pain.description}
        </span>
        <Badge tone="danger" title="Extractions that named it">
          ×{pain.frequency_count ?? 0}
        </Badge>
        <span className="w-24 shrink-0 text-right text-xs text-muted tabular-nums">
          {pain.link_count} {pain.link_count === 1 ? "interview" : "interviews"}
        </span>
      </button>
      {open && <PainInterviews painId={pain.id} onOpenInterview={onOpenInterview} />}
    </div>
  );
}

function PainInterviews({ painId, onOpenInterview }: { painId: string; onOpenInterview: (id: string) => void }) {
  const [state, setState] = useState<{ list?: Interview[]; error?: string }>({});
  useEffect(() => {
    let live = true;
    db.painsInterviews(painId).then(
      (list) => live && setState({ list }),
      (e) => live && setState({ error: errorText(e) }),
    );
    return () => {
      live = false;
    };
  }, [painId]);

  if (state.error) return <p className="px-8 pb-2 text-xs text-danger">Load failed: {state.error}</p>;
  if (!state.list) return <SkeletonRows rows={1} rowHeight={32} className="px-6 pb-1" />;
  if (state.list.length === 0) return <p className="px-8 pb-2 text-xs text-muted">No linked interviews.</p>;
  return (
    <ul data-testid="pain-interviews" className="px-6 pb-2">
      {state.list.map((i) => (
        <li key={i.id}>
          <button
            type="button"
            onClick={() => onOpenInterview(i.id)}
            className="flex h-8 w-full items-center gap-2 rounded-md px-2 text-left text-sm text-foreground-2 hover:bg-surface-3"
          >
            <span className="min-w-0 flex-1 truncate">{i.agent_name}</span>
            <span className="shrink-0 text-xs text-muted">{formatDate(i.date)}</span>
          </button>
        </li>
      ))}
    </ul>
  );
}
