// The assistant drawer's state, held above the drawer so the conversation, the chosen tab and a
// running request survive closing and reopening (a reload starts empty).
import { createContext, useCallback, useContext, useMemo, useRef, useState, type ReactNode } from "react";
import { toast } from "sonner";
import { assistantSystemPrompt, loadAssistantContext, type AssistantContext } from "@/lib/assistant";
import { db, type ChatMessage } from "@/lib/db";
import { failureText } from "@/lib/errors";

export type AssistantTab = "ask" | "prompts";

interface AssistantValue {
  open: boolean;
  setOpen: (open: boolean) => void;
  toggle: () => void;
  tab: AssistantTab;
  setTab: (tab: AssistantTab) => void;
  turns: ChatMessage[];
  busy: boolean;
  input: string;
  setInput: (text: string) => void;
  /** null while the key check has not answered. */
  hasKey: boolean | null;
  setHasKey: (has: boolean) => void;
  context: AssistantContext | null;
  send: (text: string) => void;
  /** Runs each time the drawer opens: key check and fresh context. */
  refresh: () => void;
  inputRef: React.RefObject<HTMLTextAreaElement | null>;
}

const AssistantCtx = createContext<AssistantValue | null>(null);

export function AssistantProvider({ children }: { children: ReactNode }) {
  const [open, setOpen] = useState(false);
  const [tab, setTab] = useState<AssistantTab>("ask");
  const [turns, setTurns] = useState<ChatMessage[]>([]);
  const [busy, setBusy] = useState(false);
  const [input, setInput] = useState("");
  const [hasKey, setHasKey] = useState<boolean | null>(null);
  const [context, setContext] = useState<AssistantContext | null>(null);
  const inputRef = useRef<HTMLTextAreaElement | null>(null);
  // Refs mirror state so that send() sees the latest values without re-creating itself.
  const turnsRef = useRef<ChatMessage[]>([]);
  const busyRef = useRef(false);
  const contextRef = useRef<Promise<AssistantContext> | null>(null);

  const refresh = useCallback(() => {
    // The last known answer stays on screen while the check runs, so reopening never flickers.
    db.anthropicKeyHas().then(
      (has) => setHasKey(Boolean(has)),
      () => setHasKey(false),
    );
    const loading = loadAssistantContext();
    contextRef.current = loading;
    loading.then(setContext, () => {});
  }, []);

  const focusInput = () => window.setTimeout(() => inputRef.current?.focus(), 0);

  const send = useCallback((raw: string) => {
    const text = raw.trim();
    if (!text || busyRef.current) return;
    const conversation: ChatMessage[] = [...turnsRef.current, { role: "user", content: text }];
    turnsRef.current = conversation;
    setTurns(conversation);
    setInput("");
    busyRef.current = true;
    setBusy(true);
    const contextReady = contextRef.current ?? (contextRef.current = loadAssistantContext());
    (async () => {
      try {
        const [ctx, model] = await Promise.all([
          contextReady,
          db.settingGet("ai_model").then(
            (m) => m || null,
            () => null,
          ),
        ]);
        const reply = await db.anthropicComplete({
          system: assistantSystemPrompt(ctx),
          messages: conversation,
          model,
        });
        const next: ChatMessage[] = [...turnsRef.current, { role: "assistant", content: String(reply) }];
        turnsRef.current = next;
        setTurns(next);
      } catch (e) {
        // The question stays in the conversation and goes along as history next time.
        toast.error(failureText(e));
      } finally {
        busyRef.current = false;
        setBusy(false);
        focusInput();
      }
    })();
    focusInput();
  }, []);

  const toggle = useCallback(() => setOpen((o) => !o), []);

  const value = useMemo<AssistantValue>(
    () => ({
      open,
      setOpen,
      toggle,
      tab,
      setTab,
      turns,
      busy,
      input,
      setInput,
      hasKey,
      setHasKey,
      context,
      send,
      refresh,
      inputRef,
    }),
    [open, toggle, tab, turns, busy, input, hasKey, context, send, refresh],
  );
  return <AssistantCtx.Provider value={value}>{children}</AssistantCtx.Provider>;
}

export function useAssistant(): AssistantValue {
  const ctx = useContext(AssistantCtx);
  if (!ctx) throw new Error("useAssistant must be used inside AssistantProvider");
  return ctx;
}
