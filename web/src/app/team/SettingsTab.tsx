// The owner's Settings tab: rename, default visibility, and deleting the organization.
import { useState } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Dialog } from "@/components/ui/Dialog";
import { Input, Label } from "@/components/ui/Field";
import { failureText } from "@/lib/errors";
import { saveThen } from "@/lib/hostData";
import { deleteTeam, updateTeam } from "@/lib/team/teams";
import { settingsChanged } from "./access";
import type { TabProps } from "./TeamView";
import { VisibilityChoice } from "./VisibilityChoice";

export function SettingsTab({ team, reloadPage }: TabProps & { reloadPage: () => Promise<void> }) {
  const [name, setName] = useState(team.name);
  const [visibility, setVisibility] = useState(team.visibility);
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState(false);

  const save = async () => {
    setSaving(true);
    await saveThen(() => updateTeam(team.id, { name: name.trim(), visibility }), { success: "Saved", reload: reloadPage });
    setSaving(false);
  };

  return (
    <div className="flex max-w-narrow flex-col gap-4 overflow-y-auto">
      <section className="flex flex-col gap-3 rounded-xl border border-border bg-surface p-4">
        <div>
          <Label htmlFor="team-name">Name</Label>
          <Input id="team-name" maxLength={80} value={name} onChange={(e) => setName(e.target.value)} />
        </div>
        <div>
          <Label>Default visibility</Label>
          <VisibilityChoice label="Default visibility" value={visibility} onChange={setVisibility} />
        </div>
        <Button
          variant="accent"
          className="self-start"
          disabled={saving || !settingsChanged(team, name, visibility)}
          onClick={() => void save()}
        >
          {saving ? "Saving…" : "Save changes"}
        </Button>
      </section>
      <section className="flex flex-col gap-2 rounded-xl border border-danger/40 bg-surface p-4">
        <h3 className="text-2xs font-semibold tracking-caps text-danger uppercase">Danger zone</h3>
        <p className="text-sm text-muted">
          Deletes the team, members, codes, briefs, workspace, and chat. Requires your password + exact team name. Irreversible.
        </p>
        <Button variant="danger" className="self-start" onClick={() => setDeleting(true)}>
          Delete organization
        </Button>
      </section>
      <DeleteTeamDialog open={deleting} onOpenChange={setDeleting} team={team} onDeleted={reloadPage} />
    </div>
  );
}

function DeleteTeamDialog({ open, onOpenChange, team, onDeleted }: { open: boolean; onOpenChange: (o: boolean) => void; team: TabProps["team"]; onDeleted: () => Promise<void> }) {
  const [typed, setTyped] = useState("");
  const [password, setPassword] = useState("");
  const [busy, setBusy] = useState(false);
  const ready = typed.trim() === team.name && password !== "";

  const confirm = async () => {
    if (busy) return;
    if (typed.trim() !== team.name) return void toast.error("Type the team name exactly");
    if (!password) return void toast.error("Enter your password");
    setBusy(true);
    try {
      await deleteTeam(team.id, password);
      toast.success("Organization deleted");
      onOpenChange(false);
      await onDeleted();
    } catch (e) {
      toast.error(failureText(e));
    } finally {
      setBusy(false);
    }
  };

  return (
    <Dialog
      open={open}
      onOpenChange={(o) => !busy && onOpenChange(o)}
      title="Delete organization"
      description={`Type the team name ${team.name} and your password to confirm. This cannot be undone.`}
      footer={
        <>
          <Button variant="ghost" disabled={busy} onClick={() => onOpenChange(false)}>
            Cancel
          </Button>
          <Button variant="danger" disabled={busy || !ready} aria-busy={busy} onClick={() => void confirm()}>
            {busy ? "Deleting…" : "Delete forever"}
          </Button>
        </>
      }
    >
      <form className="flex flex-col gap-3" onSubmit={(e) => (e.preventDefault(), void confirm())}>
        <Input aria-label="Team name" placeholder={team.name} value={typed} onChange={(e) => setTyped(e.target.value)} autoComplete="off" />
        <Input
          aria-label="Password"
          type="password"
          placeholder="Your account password"
          value={password}
          onChange={(e) => setPassword(e.target.value)}
          autoComplete="current-password"
        />
        <button type="submit" hidden />
      </form>
    </Dialog>
  );
}
