// The decisions page: a journal of choices with a tag column, text search and a record/edit dialog.
import { Plus, Search } from "lucide-react";
import { useCallback, useMemo, useState } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { Input } from "@/components/ui/Field";
import { Page } from "@/components/ui/Page";
import { db } from "@/lib/db";
import { todayIso } from "@/lib/format";
import { useNewRecord } from "@/lib/hooks";
import { saveThen, useHostData } from "@/lib/hostData";
import type { Decision } from "@/lib/records";
import { DecisionDialog } from "./DecisionDialog";
import { DecisionList } from "./DecisionList";
import { TagColumn } from "./TagColumn";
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
  // A tag that no decision carries any more leaves the column, and with it the filter, for good:
  // a decision tagged so later must not bring the old filter back.
  if (chosenTag !== null && all && !tags.includes(chosenTag)) setChosenTag(null);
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
        <TagColumn tags={tags} chosen={tag} total={all?.length ?? 0} onChoose={setChosenTag} />
        <div className="min-w-0 flex-1">
          <DecisionList
            state={decisions}
            listed={listed}
            filtered={tag !== null || search !== ""}
            onEdit={openEdit}
            onDelete={setDeleting}
          />
        </div>
      </div>

      <DecisionDialog open={dialogOpen} onOpenChange={setDialogOpen} form={form} onChange={setForm} onSubmit={save} />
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
