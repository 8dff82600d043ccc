// The start screen of someone without a team: join with a code, or create an organization.
import { useState } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Input } from "@/components/ui/Field";
import { Tabs, TabsContent, SegmentedTabs } from "@/components/ui/Tabs";
import { failureText } from "@/lib/errors";
import { redeemJoinCode } from "@/lib/team/joinCodes";
import type { Visibility } from "@/lib/team/teamInput";
import { createTeam } from "@/lib/team/teams";
import { VisibilityChoice } from "./VisibilityChoice";

export function StartScreen({ reload }: { reload: () => Promise<void> }) {
  const [mode, setMode] = useState("join");
  return (
    <div className="mx-auto mt-6 w-full max-w-dialog">
      <Tabs value={mode} onValueChange={setMode}>
        <SegmentedTabs
          value={mode}
          layoutId="team-start-mode"
          items={[
            { value: "join", label: "Join with code" },
            { value: "create", label: "Create" },
          ]}
        />
        <div className="mt-4 rounded-2xl border border-border bg-surface p-6">
          <TabsContent value="join">
            <JoinForm reload={reload} />
          </TabsContent>
          <TabsContent value="create">
            <CreateForm reload={reload} />
          </TabsContent>
        </div>
      </Tabs>
    </div>
  );
}

/** The code field and its outcomes; also used by members who want to join one more team. */
export function JoinForm({ reload }: { reload: () => Promise<void> }) {
  const [code, setCode] = useState("");
  const [busy, setBusy] = useState(false);
  const join = async () => {
    if (busy) return;
    if (!code.trim()) return void toast.error("Enter a code");
    setBusy(true);
    try {
      const r = await redeemJoinCode(code);
      const name = r.teamName ?? "";
      if (r.status === "invalid") toast.error("Code invalid or expired");
      else if (r.status === "requested") toast.success("Request sent to " + name);
      else if (r.status === "already_requested") toast.info("Request already pending for " + name);
      else {
        if (r.status === "joined") toast.success("Joined " + name);
        else toast.info("Already in " + name);
        setCode("");
        await reload();
      }
    } catch (e) {
      toast.error(failureText(e));
    } finally {
      setBusy(false);
    }
  };
  return (
    <div className="flex flex-col gap-3">
      <div>
        <h2 className="text-lg font-semibold tracking-title">Organization code</h2>
        <p className="mt-1 text-sm text-muted">
          Paste the code your admin shared. Public codes join instantly, private codes need approval.
        </p>
      </div>
      <Input
        aria-label="Organization code"
        placeholder="XXXX-XXXX-XXXX"
        autoComplete="off"
        spellCheck={false}
        className="h-11 text-center font-mono text-base tracking-widest"
        value={code}
        onChange={(e) => setCode(e.target.value.toUpperCase())}
        onKeyDown={(e) => e.key === "Enter" && void join()}
      />
      <Button variant="accent" onClick={() => void join()} disabled={busy} aria-busy={busy}>
        {busy ? "…" : "Join"}
      </Button>
    </div>
  );
}

function CreateForm({ reload }: { reload: () => Promise<void> }) {
  const [name, setName] = useState("");
  const [visibility, setVisibility] = useState<Visibility>("private");
  const [busy, setBusy] = useState(false);
  const create = async () => {
    if (busy) return;
    if (!name.trim()) return void toast.error("Name your organization");
    setBusy(true);
    try {
      await createTeam(name, visibility);
      toast.success("Organization created");
      await reload();
    } catch (e) {
      toast.error(failureText(e));
    } finally {
      setBusy(false);
    }
  };
  return (
    <div className="flex flex-col gap-3">
      <div>
        <h2 className="text-lg font-semibold tracking-title">Create an organization</h2>
        <p className="mt-1 text-sm text-muted">
          You become owner. Generate a join code once created and share it with teammates.
        </p>
      </div>
      <Input
        aria-label="Organization name"
        placeholder="e.g. Orlek & Co."
        maxLength={80}
        value={name}
        onChange={(e) => setName(e.target.value)}
        onKeyDown={(e) => e.key === "Enter" && void create()}
      />
      <VisibilityChoice label="Visibility" value={visibility} onChange={setVisibility} />
      <Button variant="accent" onClick={() => void create()} disabled={busy} aria-busy={busy}>
        {busy ? "Creating…" : "Create organization"}
      </Button>
    </div>
  );
}
