// API keys: the privacy gate, then the AI key with its model and the GitHub token, each checked
// with its provider before it is stored.
import { CheckCircle2, CircleDashed, ExternalLink, KeyRound, Lock, ShieldCheck, UserRound } from "lucide-react";
import { useState, type ReactNode } from "react";
import { toast } from "sonner";
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { Input, Label } from "@/components/ui/Field";
import { Select } from "@/components/ui/Select";
import { db } from "@/lib/db";
import { desktop } from "@/lib/desktop";
import { failureText } from "@/lib/errors";
import { announceSaved } from "@/lib/events";
import { saveThen } from "@/lib/hostData";
import { setSetting } from "@/lib/settings";
import type { SectionProps } from "./load";
import { ANTHROPIC_KEYS_URL, gateOpens, GATE_WORD, GITHUB_TOKEN_URL, MODELS, parseTokenInfo, shownModel } from "./logic";
import { Panel } from "./Section";

const STORED_PLACEHOLDER = "•••••••••• (enter new to replace)";

function Gate({ onUnlock }: { onUnlock: () => void }) {
  const [typed, setTyped] = useState("");
  const tryUnlock = () => {
    if (gateOpens(typed)) onUnlock();
  };
  return (
    <section aria-label="Unlock API keys" className="rounded-xl border border-border bg-surface px-6 py-8">
      <div className="mx-auto max-w-md text-center">
        <div className="mx-auto mb-4 grid size-11 place-items-center rounded-xl border border-border bg-surface-2 text-muted">
          <Lock className="size-5" strokeWidth={1.75} />
        </div>
        <p className="text-2xs font-semibold tracking-[0.08em] text-muted uppercase">Sensitive area</p>
        <h2 className="mt-1 text-lg font-semibold text-foreground">Unlock API keys</h2>
        <p className="mt-2 text-sm text-muted">
          Keys never leave your machine, but we gate this screen so a screen-share or over-the-shoulder glance can't read
          your tokens by accident.
        </p>
        <form
          className="mt-5 flex gap-2"
          onSubmit={(e) => {
            e.preventDefault();
            tryUnlock();
          }}
        >
          <Input
            aria-label="Gate word"
            value={typed}
            onChange={(e) => setTyped(e.target.value)}
            placeholder={`Type ${GATE_WORD} to proceed`}
            autoComplete="off"
            spellCheck={false}
            autoFocus
          />
          <Button type="submit" variant="accent">
            <KeyRound /> Unlock
          </Button>
        </form>
      </div>
    </section>
  );
}

function PresenceBadge({ present }: { present: boolean }) {
  return present ? (
    <Badge tone="success">
      <CheckCircle2 className="size-3" /> Connected
    </Badge>
  ) : (
    <Badge tone="muted">
      <CircleDashed className="size-3" /> Not set
    </Badge>
  );
}

interface SecretCardProps {
  title: string;
  description: string;
  present: boolean;
  inputLabel: string;
  emptyPlaceholder: string;
  blankMessage: string;
  /** Checks and stores the trimmed value; rejects with the failure. */
  store: (value: string) => Promise<void>;
  clear: () => Promise<void>;
  reload: () => Promise<void>;
  children?: ReactNode;
}

/** One secret: the password field with Save / Replace / Verifying…, and Clear. */
function SecretCard({ title, description, present, inputLabel, emptyPlaceholder, blankMessage, store, clear, reload, children }: SecretCardProps) {
  const [value, setValue] = useState("");
  const [busy, setBusy] = useState(false);

  const run = async (action: () => Promise<void>) => {
    setBusy(true);
    try {
      await action();
    } catch (e) {
      toast.error(failureText(e));
    } finally {
      setBusy(false);
      await reload();
    }
  };

  const save = () => {
    if (busy) return;
    const trimmed = value.trim();
    if (trimmed === "") {
      toast.error(blankMessage);
      return;
    }
    void run(async () => {
      await store(trimmed);
      setValue("");
    });
  };

  return (
    <Panel title={title} description={description} badge={<PresenceBadge present={present} />}>
      <form
        className="flex gap-2"
        onSubmit={(e) => {
          e.preventDefault();
          save();
        }}
      >
        <Input
          type="password"
          aria-label={inputLabel}
          value={value}
          onChange={(e) => setValue(e.target.value)}
          onKeyDown={(e) => {
            // A disabled submit button would swallow Enter; a blank field still gets its message.
            if (e.key === "Enter") {
              e.preventDefault();
              save();
            }
          }}
          placeholder={present ? STORED_PLACEHOLDER : emptyPlaceholder}
          autoComplete="off"
          spellCheck={false}
          className="font-mono"
        />
        <Button type="submit" variant="accent" disabled={busy || value.trim() === ""} aria-busy={busy} className="min-w-24">
          {busy ? "Verifying…" : present ? "Replace" : "Save"}
        </Button>
        {present && !busy && (
          <Button variant="outline" onClick={() => void run(clear)}>
            Clear
          </Button>
        )}
      </form>
      {children}
    </Panel>
  );
}

function ProviderLink({ href, children }: { href: string; children: ReactNode }) {
  return (
    <button
      type="button"
      onClick={() => void desktop.openUrl(href).catch(() => {})}
      className="inline-flex items-center gap-1 text-xs text-accent underline-offset-4 outline-none hover:underline focus-visible:ring-2 focus-visible:ring-accent"
    >
      {children}
      <ExternalLink className="size-3" />
    </button>
  );
}

export function ApiKeysSection({ data, reload, unlocked, onUnlock }: SectionProps & { unlocked: boolean; onUnlock: () => void }) {
  if (!unlocked) return <Gate onUnlock={onUnlock} />;
  const info = data.hasGithub ? parseTokenInfo(data.tokenInfo) : null;

  return (
    <>
      <div className="flex items-center justify-between gap-4 rounded-xl border border-success/25 bg-success/8 px-4 py-2.5 text-sm">
        <span className="inline-flex items-center gap-2 text-foreground">
          <ShieldCheck className="size-4 text-success" /> Keys unlocked for this session.
        </span>
        <span className="text-xs text-muted">Stored in the system keyring (Secret Service)</span>
      </div>

      <SecretCard
        title="Anthropic"
        description="Powers the in-app assistant and every '… with AI' button."
        present={data.hasAnthropic}
        inputLabel="Anthropic API key"
        emptyPlaceholder="sk-ant-…"
        blankMessage="Paste a key first"
        reload={reload}
        store={async (key) => {
          await db.anthropicKeyValidate(key);
          await db.anthropicKeySet(key);
          announceSaved("AI key");
          toast.success("Key verified and saved");
        }}
        clear={async () => {
          await db.anthropicKeySet("");
          toast.success("Cleared");
        }}
      >
        <div className="mt-3">
          <ProviderLink href={ANTHROPIC_KEYS_URL}>Get a key from console.anthropic.com</ProviderLink>
        </div>
        <div className="mt-4 border-t border-hairline pt-4">
          <Label htmlFor="ai-model">Model</Label>
          <Select
            id="ai-model"
            aria-label="Model"
            value={shownModel(data.aiModel)}
            options={[...MODELS]}
            onValueChange={(id) =>
              void saveThen(() => setSetting("ai_model", id), { label: "model", success: "Model updated", reload })
            }
            className="max-w-sm"
          />
        </div>
      </SecretCard>

      <SecretCard
        title="GitHub"
        description="Reads your repos, issues, and pull requests."
        present={data.hasGithub}
        inputLabel="GitHub token"
        emptyPlaceholder="github_pat_…"
        blankMessage="Paste a token first"
        reload={reload}
        store={async (token) => {
          const identity = await db.githubPatValidate(token);
          await db.githubPatSet(token);
          await setSetting("github_token_info", JSON.stringify(identity));
          announceSaved("GitHub token");
          toast.success(`Token verified — ${identity.login}`);
        }}
        clear={async () => {
          await db.githubPatSet("");
          await setSetting("github_token_info", "");
          toast.success("Cleared");
        }}
      >
        {info && (
          <div data-testid="token-info" className="mt-4 flex items-start gap-3 rounded-lg border border-border bg-surface-2 p-3">
            {info.avatar_url ? (
              <img src={info.avatar_url} alt="" className="size-9 rounded-full border border-border" />
            ) : (
              <div className="grid size-9 place-items-center rounded-full border border-border bg-surface-3 text-muted">
                <UserRound className="size-4" />
              </div>
            )}
            <div className="min-w-0 flex-1">
              <div className="flex flex-wrap items-center gap-2">
                <span className="text-sm font-medium text-foreground">{info.login}</span>
                {info.token_kind && <Badge tone="accent">{info.token_kind}</Badge>}
                {info.name && <span className="text-xs text-muted">{info.name}</span>}
              </div>
              <div className="mt-2 flex flex-wrap items-center gap-1.5 text-xs">
                <span className="text-muted">Scopes</span>
                {info.scopes && info.scopes.length > 0 ? (
                  info.scopes.map((s) => (
                    <Badge key={s} tone="default" className="font-mono">
                      {s}
                    </Badge>
                  ))
                ) : (
                  <span className="text-foreground-2">Fine-grained token — scopes negotiated per-request.</span>
                )}
              </div>
            </div>
          </div>
        )}
        <div className="mt-3">
          <ProviderLink href={GITHUB_TOKEN_URL}>Create a fine-grained token on GitHub</ProviderLink>
        </div>
      </SecretCard>
    </>
  );
}
