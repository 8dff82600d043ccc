// The chat's message list: virtualised, held at its end as messages arrive, older pages loaded at the top.
import { useVirtualizer } from "@tanstack/react-virtual";
import { MessagesSquare } from "lucide-react";
import { useEffect, useLayoutEffect, useRef } from "react";
import { PersonBadge } from "@/components/team/PersonBadge";
import { SiteDevBadge } from "@/components/team/SiteDevBadge";
import type { TeamMessage } from "@/lib/team/teamChat";
import { authorLabel, type Labels } from "./access";
import { formatDateTime } from "@/lib/intl";

interface Props {
  messages: TeamMessage[];
  loaded: boolean;
  hasOlder: boolean;
  loadOlder: () => void;
  labels: Labels;
  ownId: string;
}

const NEAR = 160;
const time = (iso: string) => formatDateTime(new Date(iso), { hour: "2-digit", minute: "2-digit" });

export function ChatList({ messages, loaded, hasOlder, loadOlder, labels, ownId }: Props) {
  const scroller = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({
    count: messages.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => 60,
    getItemKey: (i) => messages[i].id,
    overscan: 10,
  });

  // What the list looked like at the last render, to tell an older page from new arrivals.
  const before = useRef({ first: "", last: "", count: 0, fromBottom: 0 });
  useLayoutEffect(() => {
    const el = scroller.current;
    const prev = before.current;
    const first = messages[0]?.id ?? "";
    const last = messages[messages.length - 1]?.id ?? "";
    if (el && messages.length > 0) {
      if (prev.count === 0) {
        virtualizer.scrollToIndex(messages.length - 1, { align: "end" });
      } else if (first !== prev.first && last === prev.last) {
        // An older page came in above: keep the same messages in view.
        el.scrollTop = el.scrollHeight - prev.fromBottom;
      } else if (last !== prev.last) {
        const mine = messages[messages.length - 1].author_id === ownId;
        // New arrivals pull the view down unless the reader is up in the history.
        if (mine || prev.fromBottom - el.clientHeight < NEAR) el.scrollTo({ top: el.scrollHeight, behavior: "smooth" });
      }
    }
    before.current = { first, last, count: messages.length, fromBottom: el ? el.scrollHeight - el.scrollTop : 0 };
  }, [messages, ownId, virtualizer]);

  const onScroll = () => {
    const el = scroller.current;
    if (!el) return;
    before.current.fromBottom = el.scrollHeight - el.scrollTop;
    if (hasOlder && el.scrollTop < NEAR * 2) loadOlder();
  };

  // A page that arrives while the top is already in view asks for the next one.
  useEffect(() => {
    const el = scroller.current;
    if (el && hasOlder && el.scrollHeight <= el.clientHeight) loadOlder();
  }, [hasOlder, messages.length, loadOlder]);

  if (loaded && messages.length === 0) {
    return (
      <div className="flex flex-1 flex-col items-center justify-center gap-2 text-sm text-muted">
        <MessagesSquare className="size-6" strokeWidth={1.5} aria-hidden />
        Say hi to your team.
      </div>
    );
  }
  return (
    <div ref={scroller} onScroll={onScroll} className="min-h-0 flex-1 overflow-y-auto pr-1" data-testid="chat-scroller">
      <div role="log" aria-label="Messages" aria-busy={!loaded} className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
        {virtualizer.getVirtualItems().map((row) => {
          const m = messages[row.index];
          const who = authorLabel(m.author_id, m.author_name, labels);
          return (
            <article
              key={row.key}
              data-index={row.index}
              ref={virtualizer.measureElement}
              data-testid="chat-message"
              className="absolute inset-x-0 top-0 flex gap-3 px-1 py-2"
              style={{ transform: `translateY(${row.start}px)` }}
            >
              <PersonBadge name={m.author_name || "?"} />
              <div className="min-w-0 flex-1">
                <div className="flex items-baseline gap-2">
                  <span className="truncate text-sm font-medium text-foreground">{who.name}</span>
                  <SiteDevBadge handle={who.handle} />
                  <time dateTime={m.created_at} className="shrink-0 text-2xs text-muted">
                    {time(m.created_at)}
                  </time>
                </div>
                <p className="text-sm leading-relaxed break-words whitespace-pre-wrap text-foreground-2 select-text">{m.body}</p>
              </div>
            </article>
          );
        })}
      </div>
    </div>
  );
}
