// The interviews page: the discovery log with search, the interview panel with extraction, and the pains panel.
import { Flame, MessageSquareQuote, Plus, Search } from "lucide-react";
import { useState } from "react";
import { Button } from "@/components/ui/Button";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { Input } from "@/components/ui/Field";
import { ListState } from "@/components/ui/ListState";
import { Page } from "@/components/ui/Page";
import { SkeletonRows } from "@/components/ui/Skeleton";
import { VirtualList } from "@/components/ui/VirtualList";
import { useNewRecord } from "@/lib/hooks";
import type { Interview, InterviewSummary } from "@/lib/records";
import { InterviewDialog } from "./InterviewDialog";
import { InterviewPanel } from "./InterviewPanel";
import { InterviewHeaderRow, InterviewRow, ROW_HEIGHT } from "./InterviewRow";
import { PainsPanel } from "./PainsPanel";
import { interviewsSubtitle } from "./interviews";
import { useInterviewsData } from "./useInterviewsData";

export default function InterviewsPage() {
  const [search, setSearch] = useState("");
  const s = useInterviewsData(search);
  const { interviews, pains, selected, shown } = s;
  const [dialog, setDialog] = useState<{ open: boolean; editing: Interview | null }>({ open: false, editing: null });
  const [deleting, setDeleting] = useState<InterviewSummary | null>(null);

  useNewRecord(() => setDialog({ open: true, editing: null }));

  return (
    <Page
      width="full"
      className="flex h-full flex-col"
      title="Interviews"
      subtitle={interviews.data ? interviewsSubtitle(interviews.data) : "…"}
      actions={
        <>
          <div className="relative w-56">
            <Search aria-hidden className="pointer-events-none absolute top-1/2 left-2.5 size-3.5 -translate-y-1/2 text-muted" />
            <Input
              value={search}
              onChange={(e) => setSearch(e.target.value)}
              placeholder="Search…"
              aria-label="Search interviews"
              className="pl-8"
            />
          </div>
          <Button variant="secondary" aria-pressed={s.painsOpen && !selected} onClick={s.togglePains}>
            <Flame />
            Pains
            <span className="font-mono text-xs text-muted tabular-nums">{pains.data?.length ?? ""}</span>
          </Button>
          <Button variant="accent" onClick={() => setDialog({ open: true, editing: null })}>
            <Plus />
            New interview
          </Button>
        </>
      }
    >
      <div className="flex min-h-0 flex-1 gap-4">
        <div className="@container flex min-h-0 min-w-0 flex-1 flex-col overflow-hidden rounded-xl border border-border bg-surface">
          <InterviewHeaderRow />
          {/* Opaque, so the browser scrolls it on the compositor instead of repainting every frame. */}
          <div data-testid="interviews-scroll" className="min-h-0 flex-1 overflow-y-auto bg-surface">
            <ListState
              state={interviews}
              isEmpty={() => shown.length === 0}
              skeleton={<SkeletonRows rows={6} rowHeight={ROW_HEIGHT} />}
              empty={
                search
                  ? { icon: Search, title: "No matches", description: "No matches." }
                  : {
                      icon: MessageSquareQuote,
                      title: "No interviews yet",
                      description: "Paste a transcript. AI extracts pains, tools, and quotes.",
                      newLabel: "New interview",
                    }
              }
            >
              {() => (
                <VirtualList
                  items={shown}
                  getKey={(i) => i.id}
                  estimateSize={ROW_HEIGHT}
                  fixedSize
                  overscan={4}
                  role="rowgroup"
                  // The rows hold no state of their own: a row scrolled out is reused for the one coming in.
                  recycleRows
                  renderItem={(i, index) => (
                    <InterviewRow
                      interview={i}
                      index={index}
                      active={selected?.id === i.id}
                      onOpen={s.openInterview}
                      onDelete={setDeleting}
                    />
                  )}
                />
              )}
            </ListState>
          </div>
        </div>

        {selected ? (
          <InterviewPanel
            key={selected.id}
            interview={selected}
            busy={s.busyId === selected.id}
            blocked={s.busyId !== null && s.busyId !== selected.id}
            extracted={s.extractedId === selected.id}
            onExtract={() => void s.extract(selected)}
            onEdit={() => setDialog({ open: true, editing: selected })}
            onClose={() => s.setSelected(null)}
          />
        ) : (
          s.painsOpen && (
            <PainsPanel
              key={s.painFocus?.visit}
              pains={pains}
              openId={s.painFocus?.id ?? null}
              onOpenInterview={s.openInterview}
              onClose={() => s.setPainsOpen(false)}
            />
          )
        )}
      </div>

      <InterviewDialog
        open={dialog.open}
        onOpenChange={(open) => setDialog((d) => ({ ...d, open }))}
        editing={dialog.editing}
        reload={s.reloadList}
        onSaved={(id) => s.refreshSelected(id)}
      />
      <ConfirmDialog
        open={deleting !== null}
        onOpenChange={(open) => !open && setDeleting(null)}
        title="Delete this interview?"
        description={deleting ? `${deleting.agent_name}. Its pains and their counts stay.` : undefined}
        onConfirm={() => (deleting ? s.remove(deleting) : undefined)}
      />
    </Page>
  );
}
