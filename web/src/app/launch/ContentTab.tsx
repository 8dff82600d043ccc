// The content calendar tab: the table of posts and videos, a new-entry dialog, deleting after
// confirmation, and AI ideas from this week's build log reviewed before they are added.
import { ExternalLink, Plus, Sparkles, Trash2 } from "lucide-react";
import { useState } from "react";
import { toast } from "sonner";
import { Badge } from "@/components/ui/Badge";
import { BusyButton } from "@/components/ui/BusyButton";
import { Button } from "@/components/ui/Button";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { ListState } from "@/components/ui/ListState";
import { SkeletonRows } from "@/components/ui/Skeleton";
import { addContentIdeas, runContentIdeas } from "@/lib/aiActions";
import type { ContentIdeas } from "@/lib/aiPrompts";
import { db } from "@/lib/db";
import { desktop } from "@/lib/desktop";
import { failureText } from "@/lib/errors";
import { formatDate, todayIso } from "@/lib/format";
import { useNewRecord } from "@/lib/hooks";
import { saveThen, useHostData } from "@/lib/hostData";
import type { ContentItem } from "@/lib/records";
import { ContentDialog } from "./ContentDialog";
import { IdeasDialog } from "./IdeasDialog";
import { contentPayload, newContentForm, statusTone, type ContentForm } from "./logic";

export function ContentTab() {
  const items = useHostData(() => db.contentList());
  const [form, setForm] = useState<ContentForm>(() => newContentForm(todayIso()));
  const [dialogOpen, setDialogOpen] = useState(false);
  const [deleting, setDeleting] = useState<ContentItem | null>(null);
  const [generating, setGenerating] = useState(false);
  const [ideas, setIdeas] = useState<ContentIdeas | null>(null);
  const [adding, setAdding] = useState(false);

  const openNew = () => {
    setForm(newContentForm(todayIso()));
    setDialogOpen(true);
  };
  useNewRecord(openNew);

  const save = async () => {
    const payload = contentPayload(form);
    if (!payload) {
      toast.error("Title required");
      return false;
    }
    return saveThen(() => db.contentUpsert(payload), { label: "content", reload: items.reload });
  };

  const generate = async () => {
    if (generating) return;
    setGenerating(true);
    try {
      const got = await runContentIdeas();
      if (got) setIdeas(got);
    } finally {
      setGenerating(false);
    }
  };

  const addAll = async () => {
    if (!ideas || adding) return;
    setAdding(true);
    try {
      const ok = await addContentIdeas(ideas);
      if (ok) setIdeas(null);
      await items.reload();
    } finally {
      setAdding(false);
    }
  };

  const remove = async () => {
    if (!deleting) return;
    const id = deleting.id;
    return saveThen(() => db.contentDelete(id), { reload: items.reload });
  };

  const openLink = (url: string) => {
    desktop.openUrl(url).catch((e: unknown) => toast.error(failureText(e)));
  };

  return (
    <div>
      <div className="mb-3 flex justify-end gap-2">
        <BusyButton variant="secondary" busy={generating} busyLabel="Generating…" icon={<Sparkles />} onClick={() => void generate()}>
          Generate ideas
        </BusyButton>
        <Button variant="accent" onClick={openNew}>
          <Plus />
          New entry
        </Button>
      </div>

      <ListState state={items} isEmpty={() => false} empty={{ title: "" }} skeleton={<SkeletonRows rows={4} rowHeight={40} />}>
        {(list) => (
          <div className="overflow-hidden rounded-xl border border-border bg-surface">
            <table className="w-full text-sm">
              <thead className="border-b border-hairline text-left text-2xs tracking-caps text-muted uppercase">
                <tr>
                  <th className="w-32 px-4 py-2.5 font-semibold">Date</th>
                  <th className="w-28 px-2 py-2.5 font-semibold">Platform</th>
                  <th className="px-2 py-2.5 font-semibold">Title</th>
                  <th className="w-28 px-2 py-2.5 font-semibold">Status</th>
                  <th className="w-24 px-2 py-2.5">
                    <span className="sr-only">Actions</span>
                  </th>
                </tr>
              </thead>
              <tbody>
                {list.length === 0 ? (
                  <tr>
                    <td colSpan={5} className="px-4 py-8 text-center text-muted">
                      No entries yet
                    </td>
                  </tr>
                ) : (
                  list.map((c) => <ContentRow key={c.id} item={c} onOpen={openLink} onDelete={() => setDeleting(c)} />)
                )}
              </tbody>
            </table>
          </div>
        )}
      </ListState>

      <ContentDialog open={dialogOpen} onOpenChange={setDialogOpen} form={form} onChange={setForm} onSubmit={save} />
      <IdeasDialog ideas={ideas} adding={adding} onDiscard={() => setIdeas(null)} onAddAll={() => void addAll()} />
      <ConfirmDialog
        open={deleting !== null}
        onOpenChange={(o) => !o && setDeleting(null)}
        title="Delete content item?"
        description={deleting?.title}
        onConfirm={remove}
      />
    </div>
  );
}

function ContentRow({ item: c, onOpen, onDelete }: { item: ContentItem; onOpen: (url: string) => void; onDelete: () => void }) {
  return (
    <tr data-testid="content-row" className="border-b border-hairline last:border-b-0">
      <td className="px-4 py-2 font-mono text-xs text-muted">{formatDate(c.date)}</td>
      <td className="px-2 py-2">
        <Badge tone="muted">{c.platform}</Badge>
      </td>
      <td className="px-2 py-2 text-foreground select-text">{c.title}</td>
      <td className="px-2 py-2">
        <Badge tone={statusTone(c.status)}>{c.status}</Badge>
      </td>
      <td className="px-2 py-1">
        <div className="flex justify-end gap-1">
          {c.link && (
            <Button variant="ghost" size="icon" aria-label="Open link" title={c.link} onClick={() => onOpen(c.link!)}>
              <ExternalLink />
            </Button>
          )}
          <Button variant="ghost" size="icon" aria-label="Delete" title="Delete" onClick={onDelete}>
            <Trash2 />
          </Button>
        </div>
      </td>
    </tr>
  );
}
