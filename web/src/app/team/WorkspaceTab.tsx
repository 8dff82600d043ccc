// The Workspace tab: published notes, code, research and findings with their attachments.
import { Paperclip, Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import { Button } from "@/components/ui/Button";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { saveThen } from "@/lib/hostData";
import { kilobytes } from "@/lib/team/teamInput";
import { deleteWork, listWorks, type TeamWork } from "@/lib/team/teamWorks";
import { canDeleteWork } from "./access";
import { IconAction } from "./IconAction";
import type { TabProps } from "./TeamView";
import { useTabList } from "./useTabList";
import { KIND_LOOK, WorkForm } from "./WorkForm";
import { localeDate } from "@/lib/intl";

export function WorkspaceTab({ team, user, viewer }: TabProps) {
  const works = useTabList(() => listWorks(team.id), [team.id]);
  const [formOpen, setFormOpen] = useState(false);
  const [deleting, setDeleting] = useState<TeamWork | null>(null);

  return (
    <div className="flex min-h-0 flex-col gap-4 overflow-y-auto">
      <header className="flex items-start justify-between gap-4">
        <div>
          <h2 className="text-base font-semibold">Team workspace</h2>
          <p className="text-sm text-muted">Publish code, findings, research, and attach files. Everything stays inside your organization.</p>
        </div>
        {!formOpen && (
          <Button variant="accent" onClick={() => setFormOpen(true)}>
            <Plus />
            New entry
          </Button>
        )}
      </header>
      {formOpen && <WorkForm teamId={team.id} onClose={() => setFormOpen(false)} onPublished={works.reload} />}
      {works.loaded && works.items.length === 0 && !formOpen && (
        <p className="text-sm text-muted">Nothing published yet. Share some code or findings.</p>
      )}
      <ul aria-label="Entries" className="flex flex-col gap-2">
        {works.items.map((w) => (
          <WorkCard key={w.id} work={w} canDelete={canDeleteWork(w.author_id, user.id, viewer)} onDelete={() => setDeleting(w)} />
        ))}
      </ul>
      <ConfirmDialog
        open={deleting !== null}
        onOpenChange={(o) => !o && setDeleting(null)}
        title={`Delete "${deleting?.title ?? ""}"?`}
        onConfirm={() => saveThen(() => deleteWork(deleting!.id), { success: "Deleted", reload: works.reload })}
      />
    </div>
  );
}

function WorkCard({ work, canDelete, onDelete }: { work: TeamWork; canDelete: boolean; onDelete: () => void }) {
  const [open, setOpen] = useState(false);
  const { label, icon: Icon } = KIND_LOOK[work.kind] ?? KIND_LOOK.note;
  return (
    <li data-testid="work" className="group rounded-xl border border-border bg-surface px-4 py-3">
      <div className="flex items-start gap-3">
        <div className="min-w-0 flex-1">
          <div className="flex items-center gap-1.5 text-2xs font-semibold tracking-caps text-muted uppercase">
            <span className="inline-flex items-center gap-1 text-accent">
              <Icon className="size-3" aria-hidden />
              {label}
            </span>
            {work.language && <span className="font-mono normal-case">· {work.language}</span>}
            <span>· {localeDate(new Date(work.created_at))}</span>
            <span>· {work.author_name || "—"}</span>
          </div>
          <h3 className="mt-1 text-sm font-semibold text-foreground">{work.title}</h3>
        </div>
        <Button variant="ghost" size="sm" aria-expanded={open} onClick={() => setOpen(!open)}>
          {open ? "Collapse" : "Open"}
        </Button>
        {canDelete && (
          <div className="opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100">
            <IconAction label="Delete" icon={<Trash2 />} onClick={onDelete} />
          </div>
        )}
      </div>
      {open && (
        <div className="mt-3 flex flex-col gap-2">
          {work.body && (
            <pre className={`max-h-96 overflow-auto rounded-lg bg-surface-2 p-3 text-xs whitespace-pre-wrap select-text ${work.kind === "code" ? "font-mono" : "font-sans"}`}>
              {work.body}
            </pre>
          )}
          {work.attachments.length > 0 && (
            <div className="flex flex-wrap gap-1.5">
              {work.attachments.map((a, i) => (
                <a key={i} href={a.dataUrl} download={a.name} className="inline-flex items-center gap-1.5 rounded-md border border-border bg-surface-2 px-2 py-1 text-xs hover:border-border-strong">
                  <Paperclip className="size-3 text-muted" aria-hidden />
                  {a.name}
                  <span className="text-muted">{kilobytes(a.size)}</span>
                </a>
              ))}
            </div>
          )}
        </div>
      )}
    </li>
  );
}
