// Team space: which Supabase project the team pages use, checked by reaching it before it is saved.
import { RotateCw } from "lucide-react";
import { useState, type FormEvent } from "react";
import { toast } from "sonner";
import { Badge } from "@/components/ui/Badge";
import { BusyButton } from "@/components/ui/BusyButton";
import { Button } from "@/components/ui/Button";
import { Input, Label } from "@/components/ui/Field";
import { Skeleton } from "@/components/ui/Skeleton";
import { db } from "@/lib/db";
import { saveThen, useHostData } from "@/lib/hostData";
import { KEY_SETTING, URL_SETTING } from "@/lib/team/config";
import { checkProject, projectAddress } from "./teamProject";
import { Panel } from "./Section";

const DESCRIPTION = "Accounts, organizations, messages and the forum live in your own Supabase project.";

const loadProject = async () => {
  const [url, key] = await Promise.all([db.settingGet(URL_SETTING), db.settingGet(KEY_SETTING)]);
  return { url: url ?? "", key: key ?? "" };
};

export function TeamSpaceSection() {
  const stored = useHostData(loadProject);
  if (!stored.data) {
    return (
      <Panel title="Team space" description={DESCRIPTION}>
        <Skeleton className="h-40 w-full" />
      </Panel>
    );
  }
  return <ProjectForm stored={stored.data} reload={stored.reload} />;
}

// Mounted once the stored values are in, so a late load never overwrites what the user is typing.
function ProjectForm({ stored, reload }: { stored: { url: string; key: string }; reload: () => Promise<void> }) {
  const [url, setUrl] = useState(stored.url);
  const [key, setKey] = useState(stored.key);
  const [busy, setBusy] = useState(false);
  const [changed, setChanged] = useState(false);

  const connected = stored.url.trim() !== "" && stored.key.trim() !== "";
  const write = (u: string, k: string, success: string) =>
    saveThen(() => Promise.all([db.settingSet(URL_SETTING, u), db.settingSet(KEY_SETTING, k)]), {
      label: "team space",
      success,
      reload,
    });

  const save = async (e?: FormEvent) => {
    e?.preventDefault();
    if (busy) return;
    const address = projectAddress(url);
    if ("error" in address) return void toast.error(address.error);
    setBusy(true);
    const check = await checkProject(address.url, key);
    if (!check.ok) toast.error(check.error);
    else if (await write(address.url, key.trim(), "Team space connected")) setChanged(true);
    setBusy(false);
  };

  const turnOff = async () => {
    if (busy) return;
    setBusy(true);
    if (await write("", "", "Team space turned off")) setChanged(true);
    setBusy(false);
  };

  return (
    <Panel
      title="Team space"
      description={DESCRIPTION}
      badge={<Badge tone={connected ? "success" : "muted"}>{connected ? "Connected" : "Off"}</Badge>}
    >
      <form onSubmit={(e) => void save(e)} className="space-y-4">
        <div>
          <Label htmlFor="team-url">Project URL</Label>
          <Input
            id="team-url"
            value={url}
            spellCheck={false}
            autoComplete="off"
            placeholder="https://your-project.supabase.co"
            onChange={(e) => setUrl(e.target.value)}
          />
        </div>
        <div>
          <Label htmlFor="team-key">Publishable key</Label>
          <Input
            id="team-key"
            value={key}
            spellCheck={false}
            autoComplete="off"
            className="font-mono"
            placeholder="sb_publishable_…"
            onChange={(e) => setKey(e.target.value)}
          />
          <p className="mt-1.5 text-xs text-muted">The public key from the project's API settings; never the secret one.</p>
        </div>
        <div className="flex items-center justify-end gap-2">
          {connected && (
            <Button variant="ghost" disabled={busy} onClick={() => void turnOff()}>
              Turn off
            </Button>
          )}
          <BusyButton type="submit" variant="accent" busy={busy} busyLabel="Checking…">
            Check and save
          </BusyButton>
        </div>
        {changed && (
          <div role="status" className="flex items-center justify-between gap-4 rounded-lg border border-hairline bg-surface-2 px-4 py-3">
            <p className="text-sm text-foreground-2">Saved. The change takes effect the next time the pages load.</p>
            <Button variant="secondary" size="sm" onClick={() => window.location.reload()}>
              <RotateCw aria-hidden />
              Reload now
            </Button>
          </div>
        )}
      </form>
    </Panel>
  );
}
