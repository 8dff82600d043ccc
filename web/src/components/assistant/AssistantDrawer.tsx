// The slide-in assistant: its frame (scrim, header, Ask/Prompts switch) and the two tabs, or the
// activation form while no AI key is stored.
import * as RD from "@radix-ui/react-dialog";
import * as RTabs from "@radix-ui/react-tabs";
import { AnimatePresence } from "motion/react";
import * as m from "motion/react-m";
import { ArrowUp, Check, Copy, ExternalLink, KeyRound, Sparkles } from "lucide-react";
import { useEffect, useRef, useState, type FormEvent, type KeyboardEvent } from "react";
import { Link } from "react-router-dom";
import { toast } from "sonner";
import { promptTemplates, quickQuestions, EMPTY_CONTEXT } from "@/lib/assistant";
import { cn } from "@/lib/cn";
import { db } from "@/lib/db";
import { desktop } from "@/lib/desktop";
import { failureText } from "@/lib/errors";
import { releaseFocus } from "@/lib/focus";
import { Sheet } from "@/components/ui/Sheet";
import { Button } from "../ui/Button";
import { Input } from "../ui/Field";
import { Kbd } from "../ui/Kbd";
import { SegmentedTabs } from "../ui/Tabs";
import { useAssistant, type AssistantTab } from "./AssistantState";
import { copyText } from "./clipboard";

export const ANTHROPIC_KEYS_URL = "https://console.anthropic.com/settings/keys";
export const DRAWER_WIDTH = 460;

export function AssistantDrawer() {
  const a = useAssistant();
  const { open, refresh } = a;

  useEffect(() => {
    if (open) refresh();
    else releaseFocus("[data-testid=assistant-drawer]");
  }, [open, refresh]);

  return (
    <Sheet
      open={a.open}
      onOpenChange={a.setOpen}
      testId="assistant-drawer"
      scrimTestId="assistant-scrim"
      width={DRAWER_WIDTH}
      title="Assistant"
      description="Tailored to your plan"
      icon={
        <div className="grid size-9 shrink-0 place-items-center rounded-xl bg-accent-soft text-accent">
          <Sparkles className="size-4.5" strokeWidth={2} />
        </div>
      }
      actions={<Kbd>⌘;</Kbd>}
      onOpenAutoFocus={(e) => {
        e.preventDefault();
        window.setTimeout(() => a.inputRef.current?.focus(), 0);
      }}
    >
      <DrawerBody />
    </Sheet>
  );
}

function DrawerBody() {
  const a = useAssistant();
  return (
    <>
      {a.hasKey === false ? (
        <ActivationForm />
      ) : (
        <RTabs.Root
          value={a.tab}
          onValueChange={(v) => a.setTab(v as AssistantTab)}
          className="flex min-h-0 flex-1 flex-col"
        >
          <div className="shrink-0 px-5 pb-3">
            <SegmentedTabs
              value={a.tab}
              layoutId="assistant-tab"
              items={[
                { value: "ask", label: "Ask" },
                { value: "prompts", label: "Prompts" },
              ]}
            />
          </div>
          <RTabs.Content value="ask" className="flex min-h-0 flex-1 flex-col outline-none data-[state=inactive]:hidden">
            <AskTab />
          </RTabs.Content>
          <RTabs.Content value="prompts" className="min-h-0 flex-1 overflow-y-auto outline-none data-[state=inactive]:hidden">
            <PromptsTab />
          </RTabs.Content>
        </RTabs.Root>
      )}
    </>
  );
}

function AskTab() {
  const a = useAssistant();
  const ctx = a.context ?? EMPTY_CONTEXT;
  const scroller = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const el = scroller.current;
    if (el) el.scrollTo({ top: el.scrollHeight, behavior: "smooth" });
  }, [a.turns.length, a.busy]);

  const onKeyDown = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    if (e.key === "Enter" && !e.shiftKey && !e.nativeEvent.isComposing) {
      e.preventDefault();
      a.send(a.input);
    }
  };

  const submit = (e: FormEvent) => {
    e.preventDefault();
    a.send(a.input);
  };

  return (
    <>
      <div ref={scroller} data-testid="assistant-turns" className="min-h-0 flex-1 overflow-y-auto px-5 pb-4">
        {a.turns.length === 0 ? (
          <div className="flex flex-col gap-3">
            <div className="rounded-xl border border-border bg-surface-2/60 p-4">
              <div className="flex items-center gap-2 text-xs font-semibold text-foreground">
                <span className="size-1.5 rounded-full bg-success" />
                Context loaded
              </div>
              <p className="mt-1.5 text-xs leading-relaxed text-muted">
                MRR, customers, signals, pipeline, and your profile feed into every answer.
              </p>
            </div>
            {quickQuestions(ctx).map((q) => (
              <button
                key={q}
                type="button"
                onClick={() => a.send(q)}
                className="rounded-xl border border-border px-3.5 py-2.5 text-left text-sm text-foreground-2 transition-colors hover:border-accent/40 hover:bg-accent-soft hover:text-foreground"
              >
                {q}
              </button>
            ))}
          </div>
        ) : (
          <ol className="flex flex-col gap-3">
            {a.turns.map((t, i) => (
              <m.li
                key={i}
                data-role={t.role}
                initial={{ opacity: 0, y: 6 }}
                animate={{ opacity: 1, y: 0 }}
                transition={{ duration: 0.18 }}
                className={cn(
                  "max-w-[88%] rounded-2xl px-3.5 py-2.5 text-sm leading-relaxed whitespace-pre-wrap",
                  t.role === "user"
                    ? "self-end rounded-br-md bg-accent text-accent-text"
                    : "selectable self-start rounded-bl-md border border-border bg-surface-2 text-foreground",
                )}
              >
                {t.content}
              </m.li>
            ))}
            {a.busy && (
              <li
                data-testid="typing"
                aria-label="Assistant is typing"
                className="flex gap-1 self-start rounded-2xl rounded-bl-md border border-border bg-surface-2 px-3.5 py-3"
              >
                {[0, 1, 2].map((d) => (
                  <span
                    key={d}
                    className="size-1.5 rounded-full bg-muted"
                    style={{ animation: `vantoro-typing 1.1s ${d * 0.15}s ease-in-out infinite` }}
                  />
                ))}
              </li>
            )}
          </ol>
        )}
      </div>
      <form onSubmit={submit} className="shrink-0 border-t border-border p-4">
        <div className="flex items-end gap-2 rounded-xl border border-border-strong bg-surface-2 p-1.5 pl-3 transition-[border-color,box-shadow] focus-within:border-accent focus-within:ring-3 focus-within:ring-accent-soft">
          <textarea
            ref={a.inputRef}
            rows={1}
            value={a.input}
            onChange={(e) => a.setInput(e.target.value)}
            onKeyDown={onKeyDown}
            placeholder="Ask anything about your business…"
            aria-label="Ask the assistant"
            className="field-sizing-content max-h-40 min-h-8 flex-1 resize-none bg-transparent py-1.5 text-sm leading-snug text-foreground outline-none placeholder:text-muted-2"
          />
          <Button
            type="submit"
            variant="accent"
            size="icon"
            aria-label="Send"
            disabled={a.busy || a.input.trim() === ""}
          >
            <ArrowUp />
          </Button>
        </div>
      </form>
    </>
  );
}

function PromptsTab() {
  const a = useAssistant();
  const templates = promptTemplates(a.context ?? EMPTY_CONTEXT);

  const use = (text: string) => {
    a.setTab("ask");
    a.setInput(text);
    window.setTimeout(() => a.inputRef.current?.focus(), 0);
  };

  return (
    <div className="px-5 pb-5">
      <p className="mb-3 text-xs text-muted">
        Custom prompts tailored to your profile. Tap <strong className="font-semibold text-foreground-2">Use</strong> to
        load into Ask, or <strong className="font-semibold text-foreground-2">Copy</strong> for elsewhere.
      </p>
      <ul className="flex flex-col gap-2.5">
        {templates.map((t) => (
          <li key={t.id} data-template={t.id} className="rounded-xl border border-border bg-surface-2/40 p-3.5">
            <div className="flex items-start gap-3">
              <div className="min-w-0 flex-1">
                <div className="text-sm font-semibold text-foreground">{t.label}</div>
                <div className="text-xs text-muted">{t.description}</div>
              </div>
              <CopyButton text={t.text} />
              <Button size="sm" variant="secondary" onClick={() => use(t.text)}>
                Use
              </Button>
            </div>
            <p className="mt-2.5 line-clamp-3 rounded-lg bg-background/60 px-3 py-2 font-mono text-2xs leading-relaxed whitespace-pre-wrap text-foreground-2">
              {t.text}
            </p>
          </li>
        ))}
      </ul>
    </div>
  );
}

function CopyButton({ text }: { text: string }) {
  const [copied, setCopied] = useState(false);
  const timer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(timer.current), []);

  const copy = async () => {
    try {
      await copyText(text);
      toast.success("Prompt copied");
      setCopied(true);
      window.clearTimeout(timer.current);
      timer.current = window.setTimeout(() => setCopied(false), 1400);
    } catch {
      toast.error("Couldn't copy");
    }
  };

  return (
    <Button
      size="icon"
      variant="ghost"
      aria-label="Copy prompt"
      title="Copy prompt"
      data-copied={copied ? "true" : "false"}
      onClick={copy}
      className="size-7"
    >
      <AnimatePresence mode="wait" initial={false}>
        <m.span
          key={copied ? "tick" : "copy"}
          initial={{ opacity: 0, scale: 0.6 }}
          animate={{ opacity: 1, scale: 1 }}
          exit={{ opacity: 0, scale: 0.6 }}
          transition={{ duration: 0.12 }}
          className="grid place-items-center"
        >
          {copied ? <Check className="text-success" /> : <Copy />}
        </m.span>
      </AnimatePresence>
    </Button>
  );
}

function ActivationForm() {
  const a = useAssistant();
  const [key, setKey] = useState("");
  const [busy, setBusy] = useState(false);

  const submit = async (e: FormEvent) => {
    e.preventDefault();
    const value = key.trim();
    if (!value) {
      toast.error("Paste your Anthropic API key");
      return;
    }
    setBusy(true);
    try {
      // Only a key the service accepted is ever stored.
      await db.anthropicKeyValidate(value);
      await db.anthropicKeySet(value);
      setKey("");
      toast.success("Key verified and saved");
      a.setHasKey(true);
      a.setTab("ask");
      window.setTimeout(() => a.inputRef.current?.focus(), 0);
    } catch (err) {
      toast.error(failureText(err));
    } finally {
      setBusy(false);
    }
  };

  return (
    <form data-testid="activation-form" onSubmit={submit} className="flex min-h-0 flex-1 flex-col gap-4 overflow-y-auto px-5 pb-5">
      <div className="rounded-2xl border border-border bg-surface-2/50 p-5">
        <div className="mb-4 grid size-10 place-items-center rounded-xl border border-accent/25 bg-accent-soft text-accent">
          <KeyRound className="size-4.5" strokeWidth={2} />
        </div>
        <h3 className="text-md font-semibold tracking-title text-foreground">Activate assistant</h3>
        <p className="mt-1.5 text-xs leading-relaxed text-muted">
          Paste an Anthropic API key to turn on the assistant. The key is validated live and stored only in your
          system keyring — never in a config file.
        </p>
        <Input
          autoFocus
          type="password"
          autoComplete="off"
          spellCheck={false}
          value={key}
          onChange={(e) => setKey(e.target.value)}
          placeholder="sk-ant-…"
          aria-label="Anthropic API key"
          className="mt-4 font-mono"
        />
        <div className="mt-3 flex items-center gap-3">
          <Button type="submit" variant="accent" disabled={busy || key.trim() === ""}>
            {busy ? "Verifying…" : "Verify & save"}
          </Button>
          <Button variant="link" onClick={() => desktop.openUrl(ANTHROPIC_KEYS_URL).catch(() => {})}>
            Get a key
            <ExternalLink className="size-3.5" />
          </Button>
        </div>
      </div>
      <p className="text-xs text-muted">
        You can also manage it from{" "}
        <RD.Close asChild>
          <Link to="/settings" className="text-accent hover:underline">
            Settings
          </Link>
        </RD.Close>
        .
      </p>
    </form>
  );
}
