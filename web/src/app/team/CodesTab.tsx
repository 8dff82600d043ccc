// The Join codes tab: generate public or private codes, copy, switch and revoke them.
import { Copy, Globe, Lock, Repeat, Ban } from "lucide-react";
import { useState } from "react";
import { toast } from "sonner";
import { copyText } from "@/components/assistant/clipboard";
import { Button } from "@/components/ui/Button";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { cn } from "@/lib/cn";
import { saveThen } from "@/lib/hostData";
import { codeState } from "@/lib/team/joinCode";
import { createJoinCode, listJoinCodes, revokeJoinCode, setJoinCodeVisibility, type JoinCode } from "@/lib/team/joinCodes";
import type { Visibility } from "@/lib/team/teamInput";
import { IconAction } from "./IconAction";
import type { TabProps } from "./TeamView";
import { useTabList } from "./useTabList";
import { VisibilityChoice, VisibilityIcon } from "./VisibilityChoice";
import { localeDate } from "@/lib/intl";

export function CodesTab({ team }: TabProps) {
  const codes = useTabList(() => listJoinCodes(team.id), [team.id]);
  const [visibility, setVisibility] = useState<Visibility>("private");
  const [busy, setBusy] = useState(false);
  const [revoking, setRevoking] = useState<JoinCode | null>(null);

  const generate = async () => {
    setBusy(true);
    await saveThen(() => createJoinCode(team.id, visibility), {
      success: visibility === "public" ? "Public code — anyone who enters it joins instantly" : "Private code — joiners will need your approval",
      reload: codes.reload,
    });
    setBusy(false);
  };
  const copy = (code: string) =>
    copyText(code).then(
      () => toast.success("Copied"),
      () => toast.error("Copy failed"),
    );

  return (
    <div className="grid min-h-0 grid-cols-[minmax(0,1fr)_16rem] gap-5 overflow-y-auto">
      <div className="flex min-w-0 flex-col gap-4">
        <section className="rounded-xl border border-border bg-surface p-4">
          <h3 className="text-sm font-semibold">Join codes</h3>
          <p className="mt-1 text-sm text-muted">
            Share a code with someone so they can join {team.name}. A <Globe className="inline size-3.5" aria-hidden /> public code joins
            instantly. A <Lock className="inline size-3.5" aria-hidden /> private code creates an approval request you handle in the
            Requests tab.
          </p>
        </section>
        <section className="flex flex-col gap-3 rounded-xl border border-border bg-surface p-4">
          <h3 className="text-sm font-semibold">Generate new code</h3>
          <VisibilityChoice label="Code visibility" value={visibility} onChange={setVisibility} />
          <Button variant="accent" className="self-start" onClick={() => void generate()} disabled={busy} aria-busy={busy}>
            {busy ? "…" : "Generate"}
          </Button>
        </section>
        {codes.loaded && codes.items.length === 0 ? (
          <p className="px-1 text-sm text-muted">No codes yet. Generate one above.</p>
        ) : (
          <ul aria-label="Codes" className="flex flex-col gap-1.5">
            {codes.items.map((c) => {
              const state = codeState(c);
              const other: Visibility = c.visibility === "public" ? "private" : "public";
              return (
                <li
                  key={c.id}
                  data-testid="join-code"
                  className={cn("flex items-center gap-3 rounded-lg border border-border bg-surface px-3 py-2", state !== "active" && "opacity-50")}
                >
                  <VisibilityIcon visibility={c.visibility} className="text-muted" />
                  <div className="min-w-0 flex-1">
                    <div className="font-mono text-sm tracking-wider text-foreground select-text">{c.code}</div>
                    <div className="text-2xs text-muted">
                      {c.visibility} · {state === "active" ? "created " + localeDate(new Date(c.created_at)) : state}
                    </div>
                  </div>
                  {state === "active" && (
                    <div className="flex gap-1">
                      <IconAction label="Copy" onClick={() => void copy(c.code)} icon={<Copy />} />
                      <IconAction
                        label={other === "private" ? "Set private" : "Set public"}
                        icon={<Repeat />}
                        onClick={() => void saveThen(() => setJoinCodeVisibility(c.id, other), { success: "Visibility updated", reload: codes.reload })}
                      />
                      <IconAction label="Revoke" icon={<Ban />} onClick={() => setRevoking(c)} />
                    </div>
                  )}
                </li>
              );
            })}
          </ul>
        )}
      </div>
      <aside className="flex flex-col gap-3">
        <HelpPanel title="For employees" steps={["Go to Organizations → Join with code.", "Paste the XXXX-XXXX-XXXX code your admin sent.", "If it's public you're in. If it's private your admin will approve."]} />
        <HelpPanel title="For owners / admins" steps={["Generate a code and pick its visibility.", "Share the code via email or chat — it's a secret.", "Revoke any code you no longer trust."]} />
      </aside>
      <ConfirmDialog
        open={revoking !== null}
        onOpenChange={(o) => !o && setRevoking(null)}
        title="Revoke this code? People with it will no longer be able to join."
        confirmLabel="Revoke"
        onConfirm={() => saveThen(() => revokeJoinCode(revoking!.id), { success: "Revoked", reload: codes.reload })}
      />
    </div>
  );
}

function HelpPanel({ title, steps }: { title: string; steps: string[] }) {
  return (
    <section className="rounded-xl border border-border bg-surface p-4">
      <h3 className="text-2xs font-semibold tracking-caps text-muted uppercase">{title}</h3>
      <ol className="mt-2 flex list-decimal flex-col gap-1.5 pl-4 text-xs text-foreground-2">
        {steps.map((s) => (
          <li key={s}>{s}</li>
        ))}
      </ol>
    </section>
  );
}
