// Privacy & handle: what other team-space users see of the signed-in account.
import { UserRound } from "lucide-react";
import { useCallback, useEffect, useState, type FormEvent } from "react";
import { useTeamSession } from "@/components/team/useTeamSession";
import { Button } from "@/components/ui/Button";
import { Input, Label } from "@/components/ui/Field";
import { Switch } from "@/components/ui/Switch";
import { saveThen } from "@/lib/hostData";
import { getMyProfile, normaliseHandle, saveMyProfile, type Profile } from "@/lib/team/profiles";
import { Panel } from "./Section";

interface Fields {
  display_name: string;
  handle: string;
  dm_enabled: boolean;
}

const fromProfile = (p: Profile | null): Fields => ({
  display_name: p?.display_name ?? "",
  handle: p?.handle ?? "",
  dm_enabled: p?.dm_enabled ?? true,
});

const sameFields = (a: Fields, b: Fields) =>
  a.display_name === b.display_name && a.handle === b.handle && a.dm_enabled === b.dm_enabled;

export function PrivacySection() {
  const session = useTeamSession();
  const [loaded, setLoaded] = useState<Fields | null>(null);
  const [fields, setFields] = useState<Fields | null>(null);
  const [busy, setBusy] = useState(false);

  const load = useCallback(async () => {
    const f = fromProfile(await getMyProfile());
    setLoaded(f);
    setFields(f);
  }, []);

  useEffect(() => {
    if (session.state === "ready") void load();
  }, [session.state, load]);

  if (session.state === "loading" || (session.state === "ready" && !fields)) {
    return <Panel title="Privacy & handle" description="Loading…" />;
  }
  if (session.state !== "ready" || !fields || !loaded) {
    return (
      <Panel title="Privacy & handle" description="Sign in to manage your public handle and DM privacy.">
        <div className="flex items-center gap-3 text-sm text-muted">
          <UserRound className="size-4 shrink-0" strokeWidth={1.75} />
          <p>Sign in from the welcome screen to edit your public profile.</p>
        </div>
      </Panel>
    );
  }

  const changed = !sameFields(fields, loaded);
  const save = async (e?: FormEvent) => {
    e?.preventDefault();
    if (busy || !changed) return;
    setBusy(true);
    await saveThen(() => saveMyProfile(fields), { label: "privacy", success: "Privacy saved", reload: load });
    setBusy(false);
  };

  return (
    <Panel title="Privacy & handle" description="Choose what other users see. Your email and business are never shared.">
      <form onSubmit={(e) => void save(e)} className="space-y-4">
        <div className="grid grid-cols-2 gap-4">
          <div>
            <Label htmlFor="privacy-display-name">Display name (public)</Label>
            <Input
              id="privacy-display-name"
              value={fields.display_name}
              maxLength={80}
              placeholder="Shown on forum posts and DMs"
              onChange={(e) => setFields({ ...fields, display_name: e.target.value })}
            />
          </div>
          <div>
            <Label htmlFor="privacy-handle">Handle (public)</Label>
            <Input
              id="privacy-handle"
              value={fields.handle}
              maxLength={30}
              placeholder="orlek"
              autoComplete="off"
              spellCheck={false}
              onChange={(e) => setFields({ ...fields, handle: normaliseHandle(e.target.value) })}
            />
          </div>
        </div>
        <div className="flex items-start justify-between gap-6 rounded-lg border border-hairline bg-surface-2 px-4 py-3">
          <div className="min-w-0">
            <label htmlFor="privacy-dm" className="block text-sm font-medium text-foreground">
              Direct messages
            </label>
            <p className="mt-0.5 text-xs text-muted">
              When on, anyone in the app can message you 1-to-1. When off, new conversations are blocked but existing
              threads remain visible. Rate-limited at 30 messages/minute per user.
            </p>
          </div>
          <Switch id="privacy-dm" checked={fields.dm_enabled} onCheckedChange={(on) => setFields({ ...fields, dm_enabled: on })} />
        </div>
        <p className="text-xs text-muted">Your email and business description are never exposed on the forum or in profiles.</p>
        <div className="flex justify-end">
          <Button type="submit" variant="accent" disabled={busy || !changed} aria-busy={busy}>
            Save privacy
          </Button>
        </div>
      </form>
    </Panel>
  );
}
