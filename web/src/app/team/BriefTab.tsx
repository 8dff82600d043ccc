// The Brief tab: focus notes for the hour, day, week or sprint; admins post, pin and delete them.
import { Pin, PinOff, Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import { toast } from "sonner";
import { BusyButton } from "@/components/ui/BusyButton";
import { Button } from "@/components/ui/Button";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { Input, Textarea } from "@/components/ui/Field";
import { SegmentedTabs, Tabs } from "@/components/ui/Tabs";
import { cn } from "@/lib/cn";
import { saveThen } from "@/lib/hostData";
import { createBrief, deleteBrief, listBriefs, updateBrief, type TeamBrief } from "@/lib/team/teamBriefs";
import { BRIEF_SCOPES, TITLE_MAX, type BriefScope } from "@/lib/team/teamInput";
import { IconAction } from "./IconAction";
import type { TabProps } from "./TeamView";
import { useTabList } from "./useTabList";
import { localeDate } from "@/lib/intl";

export function BriefTab({ team, viewer }: TabProps) {
  const briefs = useTabList(() => listBriefs(team.id), [team.id]);
  const [formOpen, setFormOpen] = useState(false);
  const [deleting, setDeleting] = useState<TeamBrief | null>(null);

  return (
    <div className="flex min-h-0 flex-col gap-4 overflow-y-auto">
      <header className="flex items-start justify-between gap-4">
        <div>
          <h2 className="text-base font-semibold">Team brief</h2>
          <p className="text-sm text-muted">What to do this hour, day, week, or sprint. Pin the most important one so it stays on top.</p>
        </div>
        {viewer.admin && !formOpen && (
          <Button variant="accent" onClick={() => setFormOpen(true)}>
            <Plus />
            New brief
          </Button>
        )}
      </header>
      {formOpen && <BriefForm teamId={team.id} onClose={() => setFormOpen(false)} onPosted={briefs.reload} />}
      {briefs.loaded && briefs.items.length === 0 && (
        <p className="text-sm text-muted">
          No briefs yet. {viewer.admin ? "Post the first one." : "Wait for your admin to post one."}
        </p>
      )}
      <ul aria-label="Briefs" className="flex flex-col gap-2">
        {briefs.items.map((b) => (
          <li
            key={b.id}
            data-testid="brief"
            className={cn("group rounded-xl border px-4 py-3", b.pinned ? "border-accent/50 bg-accent-soft" : "border-border bg-surface")}
          >
            <div className="flex items-start gap-3">
              <div className="min-w-0 flex-1">
                <div className="flex items-center gap-1.5 text-2xs font-semibold tracking-caps text-muted uppercase">
                  {b.pinned && <Pin className="size-3 text-accent" aria-label="Pinned" />}
                  {[b.scope, localeDate(new Date(b.created_at)), b.author_name || "—"].join(" · ")}
                </div>
                <h3 className="mt-1 text-sm font-semibold text-foreground">{b.title}</h3>
                {b.body && <p className="mt-1 text-sm whitespace-pre-wrap text-foreground-2 select-text">{b.body}</p>}
              </div>
              {viewer.admin && (
                <div className="flex gap-1 opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100">
                  <IconAction
                    label={b.pinned ? "Unpin" : "Pin"}
                    icon={b.pinned ? <PinOff /> : <Pin />}
                    onClick={() => void saveThen(() => updateBrief(b.id, { pinned: !b.pinned }), { reload: briefs.reload })}
                  />
                  <IconAction label="Delete" icon={<Trash2 />} onClick={() => setDeleting(b)} />
                </div>
              )}
            </div>
          </li>
        ))}
      </ul>
      <ConfirmDialog
        open={deleting !== null}
        onOpenChange={(o) => !o && setDeleting(null)}
        title={`Delete "${deleting?.title ?? ""}"?`}
        onConfirm={() => saveThen(() => deleteBrief(deleting!.id), { success: "Deleted", reload: briefs.reload })}
      />
    </div>
  );
}

function BriefForm({ teamId, onClose, onPosted }: { teamId: string; onClose: () => void; onPosted: () => Promise<void> }) {
  const [scope, setScope] = useState<BriefScope>("day");
  const [title, setTitle] = useState("");
  const [body, setBody] = useState("");
  const [pinned, setPinned] = useState(false);
  const [busy, setBusy] = useState(false);

  const post = async () => {
    if (!title.trim()) return void toast.error("Title required");
    setBusy(true);
    const ok = await saveThen(() => createBrief(teamId, { scope, title, body, pinned }), { success: "Brief posted", reload: onPosted });
    setBusy(false);
    if (ok) onClose();
  };

  return (
    <form className="flex flex-col gap-3 rounded-xl border border-border bg-surface p-4" onSubmit={(e) => (e.preventDefault(), void post())}>
      <Tabs value={scope} onValueChange={(v) => setScope(v as BriefScope)}>
        <SegmentedTabs value={scope} layoutId="brief-scope" className="max-w-sm" items={BRIEF_SCOPES.map((s) => ({ value: s, label: s }))} />
      </Tabs>
      <Input aria-label="Title" autoFocus maxLength={TITLE_MAX} placeholder={`What's the focus for this ${scope}?`} value={title} onChange={(e) => setTitle(e.target.value)} />
      <Textarea aria-label="Details" rows={4} placeholder="Details (optional)…" maxLength={4000} value={body} onChange={(e) => setBody(e.target.value)} />
      <label className="flex items-center gap-2 text-sm text-foreground-2">
        <input type="checkbox" className="accent-accent" checked={pinned} onChange={(e) => setPinned(e.target.checked)} />
        Pin to top
      </label>
      <div className="flex justify-end gap-2">
        <Button variant="ghost" onClick={onClose}>
          Cancel
        </Button>
        <BusyButton type="submit" variant="accent" busy={busy} busyLabel="Posting…" disabled={!title.trim()}>
          Post brief
        </BusyButton>
      </div>
    </form>
  );
}
