// The decisions page: a journal of choices with a tag column, text search and a record/edit dialog.
import { Gavel, Pencil, Plus, Search, Tag, Trash2 } from "lucide-react";
import { memo, useCallback, useMemo, useState } from "react";
import { toast } from "sonner";
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { Input, Label, Textarea } from "@/components/ui/Field";
import { FormDialog } from "@/components/ui/FormDialog";
import { EmptyList, ListState } from "@/components/ui/ListState";
import { Page } from "@/components/ui/Page";
import { SkeletonRows } from "@/components/ui/Skeleton";
import { VirtualList } from "@/components/ui/VirtualList";
import { cn } from "@/lib/cn";
import { db } from "@/lib/db";
import { formatDate, todayIso } from "@/lib/format";
import { useNewRecord } from "@/lib/hooks";
import { saveThen, useHostData } from "@/lib/hostData";
import { decisionTags, type Decision } from "@/lib/records";
import {
  decisionPayload,
  distinctTags,
  editDecisionForm,
  filterDecisions,
  newDecisionForm,
  type DecisionForm,
} from "./logic";

export default function DecisionsPage() {
  const decisions = useHostData(() => db.decisionsList());
  const [chosenTag, setChosenTag] = useState<string | null>(null);
  const [search, setSearch] = useState("");
  const [form, setForm] = useState<DecisionForm>(() => newDecisionForm(todayIso()));
  const [dialogOpen, setDialogOpen] = useState(false);
  const [deleting, setDeleting] = useState<Decision | null>(null);

  const all = decisions.data;
  const tags = useMemo(() => distinctTags(all ?? []), [all]);
  // A tag that no decision carries any more leaves the column, and with it the filter.
  const tag = chosenTag !== null && tags.includes(chosenTag) ? chosenTag : null;
  const listed = useMemo(() => filterDecisions(all ?? [], tag, search), [all, tag, search]);

  const openNew = () => {
    // Today is taken when the dialog opens, so a window left open overnight dates it right.
    setForm(newDecisionForm(todayIso()));
    setDialogOpen(true);
  };
  // Stable, so the memoised cards skip redrawing while the list scrolls.
  const openEdit = useCallback((d: Decision) => {
    setForm(editDecisionForm(d));
    setDialogOpen(true);
  }, []);
  useNewRecord(openNew);

  const save = async () => {
    const payload = decisionPayload(form, todayIso());
    if (!payload) {
      toast.error("Summary required");
      return false;
    }
    return saveThen(() => db.decisionsUpsert(payload), { label: "decision", reload: decisions.reload });
  };

  const remove = async () => {
    if (!deleting) return;
    const id = deleting.id;
    return saveThen(() => db.decisionsDelete(id), { reload: decisions.reload });
  };

  return (
    <Page
      title="Decisions"
      subtitle={all ? `${all.length} recorded` : " "}
      actions={
        <>
          <div className="relative w-60">
            <Search className="pointer-events-none absolute top-1/2 left-2.5 size-4 -translate-y-1/2 text-muted-2" />
            <Input
              type="search"
              aria-label="Search decisions"
              placeholder="Search…"
              value={search}
              onChange={(e) => setSearch(e.target.value)}
              onKeyDown={(e) => e.key === "Escape" && search !== "" && (e.stopPropagation(), setSearch(""))}
              className="pl-8"
            />
          </div>
          <Button variant="accent" onClick={openNew}>
            <Plus />
            New decision
          </Button>
        </>
      }
    >
      <div className="flex items-start gap-6">
        <nav aria-label="Tags" className="sticky top-0 w-48 shrink-0">
          <h2 className="mb-2 px-2 text-2xs font-semibold tracking-widest text-muted uppercase">Tags</h2>
          <ul className="flex flex-col gap-0.5">
            <li>
              <TagButton selected={tag === null} onClick={() => setChosenTag(null)}>
                All ({all?.length ?? 0})
              </TagButton>
            </li>
            {tags.map((t) => (
              <li key={t}>
                <TagButton selected={tag === t} onClick={() => setChosenTag(t)}>
                  <Tag className="size-3.5 shrink-0 text-muted" />
                  <span className="truncate">{t}</span>
                </TagButton>
              </li>
            ))}
          </ul>
        </nav>

        <div className="min-w-0 flex-1">
          <ListState
            state={decisions}
            skeleton={<SkeletonRows rows={4} rowHeight={88} />}
            empty={{
              icon: Gavel,
              title: "No decisions yet",
              description: "Record the why behind your big choices. Your future self will thank you.",
              newLabel: "Record decision",
            }}
          >
            {() =>
              listed.length === 0 ? (
                tag !== null || search !== "" ? (
                  <EmptyList icon={Search} title="No matches" description="Try clearing filters." />
                ) : (
                  <EmptyList
                    icon={Gavel}
                    title="No decisions yet"
                    description="Record the why behind your big choices. Your future self will thank you."
                    newLabel="Record decision"
                  />
                )
              ) : (
                <VirtualList
                  items={listed}
                  getKey={(d) => d.id}
                  estimateSize={104}
                  renderItem={(d) => (
                    <div className="pb-2.5">
                      <DecisionCard decision={d} onEdit={openEdit} onDelete={setDeleting} />
                    </div>
                  )}
                />
              )
            }
          </ListState>
        </div>
      </div>

      <FormDialog
        open={dialogOpen}
        onOpenChange={setDialogOpen}
        wide
        title={form.id ? "Edit decision" : "New decision"}
        submitLabel={form.id ? "Save" : "Record"}
        onSubmit={save}
      >
        <div className="grid grid-cols-[10rem_1fr] gap-4">
          <div>
            <Label htmlFor="decision-date">Date</Label>
            <Input
              id="decision-date"
              type="date"
              value={form.date ?? ""}
              onChange={(e) => setForm({ ...form, date: e.target.value })}
            />
          </div>
          <div>
            <Label htmlFor="decision-summary">
              Summary <span className="text-danger" aria-hidden>*</span>
            </Label>
            <Input
              id="decision-summary"
              data-autofocus
              aria-required
              value={form.summary}
              onChange={(e) => setForm({ ...form, summary: e.target.value })}
            />
          </div>
        </div>
        <div>
          <Label htmlFor="decision-reasoning">Reasoning</Label>
          <Textarea
            id="decision-reasoning"
            className="min-h-40"
            value={form.reasoning ?? ""}
            onChange={(e) => setForm({ ...form, reasoning: e.target.value })}
          />
        </div>
        <div>
          <Label htmlFor="decision-tags">Tags (comma-separated)</Label>
          <Input
            id="decision-tags"
            placeholder="pricing, positioning, tech-debt"
            value={form.tags}
            onChange={(e) => setForm({ ...form, tags: e.target.value })}
          />
        </div>
      </FormDialog>

      <ConfirmDialog
        open={deleting !== null}
        onOpenChange={(o) => !o && setDeleting(null)}
        title="Delete decision?"
        description={deleting?.summary}
        onConfirm={remove}
      />
    </Page>
  );
}

function TagButton({ selected, onClick, children }: { selected: boolean; onClick: () => void; children: React.ReactNode }) {
  return (
    <button
      type="button"
      aria-pressed={selected}
      onClick={onClick}
      className={cn(
        "flex h-8 w-full items-center gap-2 rounded-lg px-2 text-left text-sm transition-colors outline-none",
        "focus-visible:ring-2 focus-visible:ring-accent",
        selected ? "bg-surface-2 font-medium text-foreground" : "text-foreground-2 hover:bg-surface-2 hover:text-foreground",
      )}
    >
      {children}
    </button>
  );
}

interface CardProps {
  decision: Decision;
  onEdit: (d: Decision) => void;
  onDelete: (d: Decision) => void;
}

const DecisionCard = memo(function DecisionCard({ decision, onEdit, onDelete }: CardProps) {
  const tags = decisionTags(decision);
  return (
    <article data-testid="decision" className="group flex items-start gap-3 rounded-xl border border-border bg-surface px-4 py-3.5">
      <div className="min-w-0 flex-1">
        <div className="flex items-baseline gap-3">
          <span className="shrink-0 font-mono text-xs text-muted">{formatDate(decision.date)}</span>
          <h3 className="min-w-0 truncate text-sm font-semibold text-foreground">{decision.summary}</h3>
        </div>
        {decision.reasoning && (
          <p className="mt-1.5 text-sm leading-relaxed whitespace-pre-wrap text-foreground-2 select-text">
            {decision.reasoning}
          </p>
        )}
        {tags.length > 0 && (
          <div className="mt-2 flex flex-wrap gap-1.5">
            {tags.map((t, i) => (
              <Badge key={i} tone="muted" className="border border-border">
                {t}
              </Badge>
            ))}
          </div>
        )}
      </div>
      <div className="flex shrink-0 gap-1">
        <Button variant="ghost" size="icon" aria-label="Edit" title="Edit" onClick={() => onEdit(decision)}>
          <Pencil />
        </Button>
        <Button variant="ghost" size="icon" aria-label="Delete" title="Delete" onClick={() => onDelete(decision)}>
          <Trash2 />
        </Button>
      </div>
    </article>
  );
});
