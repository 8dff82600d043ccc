// A growing message field with a round send button: Enter sends, Shift+Enter breaks the line, and a
// failed send puts the text back.
import { SendHorizontal } from "lucide-react";
import { useLayoutEffect, useRef, useState } from "react";
import { cn } from "@/lib/cn";

export interface ChatComposerProps {
  placeholder: string;
  /** Accessible name of the send button. */
  sendLabel: string;
  maxLength: number;
  /** Tailwind max-height of the field (it grows up to it). */
  maxHeightClass: string;
  /** Sends the trimmed text; resolves false when it failed (the text comes back into the field). */
  onSend: (text: string) => Promise<boolean>;
  className?: string;
}

export function ChatComposer({ placeholder, sendLabel, maxLength, maxHeightClass, onSend, className }: ChatComposerProps) {
  const [text, setText] = useState("");
  const [sending, setSending] = useState(false);
  const field = useRef<HTMLTextAreaElement>(null);

  // Grow with the text up to the max height, then scroll inside.
  useLayoutEffect(() => {
    const el = field.current;
    if (!el) return;
    el.style.height = "auto";
    el.style.height = `${el.scrollHeight}px`;
  }, [text]);

  const send = async () => {
    const body = text.trim();
    if (!body || sending) return;
    const typed = text;
    setText("");
    setSending(true);
    const ok = await onSend(body);
    setSending(false);
    if (!ok) setText((cur) => (cur === "" ? typed : cur));
    field.current?.focus();
  };

  return (
    <div className={cn("flex items-end gap-2", className)}>
      <textarea
        ref={field}
        rows={1}
        value={text}
        maxLength={maxLength}
        placeholder={placeholder}
        aria-label={placeholder}
        onChange={(e) => setText(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter" && !e.shiftKey && !e.nativeEvent.isComposing) {
            e.preventDefault();
            void send();
          }
        }}
        className={cn(
          "min-h-9 flex-1 resize-none overflow-y-auto rounded-xl border border-border bg-surface px-3 py-2 text-sm text-foreground outline-none placeholder:text-muted-2 focus:border-accent/60",
          maxHeightClass,
        )}
      />
      <button
        type="button"
        aria-label={sendLabel}
        disabled={sending || text.trim() === ""}
        onClick={() => void send()}
        className="grid size-9 shrink-0 place-items-center rounded-full bg-accent text-accent-text transition-opacity hover:bg-accent-strong disabled:opacity-40"
      >
        <SendHorizontal className="size-4" strokeWidth={2} />
      </button>
    </div>
  );
}
