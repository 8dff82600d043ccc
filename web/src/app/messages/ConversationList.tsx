// The conversation list: a search over names and handles, one entry per other account with its unread count.
import { Search } from "lucide-react";
import { useMemo, useState } from "react";
import { PersonBadge } from "@/components/team/PersonBadge";
import { VirtualList } from "@/components/ui/VirtualList";
import { cn } from "@/lib/cn";
import { filterConversations, shownName, type Conversation } from "@/lib/team/directMessages";

export interface ConversationListProps {
  conversations: Conversation[];
  chosen: string | null;
  onChoose: (id: string) => void;
}

export function ConversationList({ conversations, chosen, onChoose }: ConversationListProps) {
  const [search, setSearch] = useState("");
  const shown = useMemo(() => filterConversations(conversations, search), [conversations, search]);

  return (
    <aside aria-label="Conversations" className="flex w-75 shrink-0 flex-col">
      <div className="relative border-b border-border p-3">
        <Search className="pointer-events-none absolute top-1/2 left-5.5 size-3.5 -translate-y-1/2 text-muted-2" />
        <input
          type="search"
          aria-label="Search conversations"
          placeholder="Search conversations"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
          className="h-8 w-full rounded-lg border border-border bg-background pr-2 pl-8 text-sm text-foreground outline-none placeholder:text-muted-2 focus:border-accent/60"
        />
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto p-1.5">
        {shown.length === 0 ? (
          <p className="px-3 py-8 text-center text-sm text-muted">No conversations.</p>
        ) : (
          <VirtualList
            items={shown}
            getKey={(c) => c.with_user_id}
            estimateSize={58}
            renderItem={(c) => <Entry c={c} chosen={c.with_user_id === chosen} onChoose={onChoose} />}
          />
        )}
      </div>
    </aside>
  );
}

function Entry({ c, chosen, onChoose }: { c: Conversation; chosen: boolean; onChoose: (id: string) => void }) {
  const name = shownName(c.with_display_name, null, "") || c.with_handle || "Unknown";
  return (
    <button
      type="button"
      aria-current={chosen ? "true" : undefined}
      onClick={() => onChoose(c.with_user_id)}
      className={cn(
        "flex w-full items-center gap-3 rounded-lg px-2.5 py-2 text-left transition-colors",
        chosen ? "bg-accent-soft" : "hover:bg-surface-2",
      )}
    >
      <PersonBadge name={c.with_display_name || c.with_handle || "?"} />
      <span className="min-w-0 flex-1">
        <span className="flex items-center gap-2">
          <span className="min-w-0 flex-1 truncate text-sm font-medium text-foreground">{name}</span>
          {c.unread_count > 0 && (
            <span
              data-testid="unread-count"
              aria-label={`${c.unread_count} unread`}
              className="grid h-4.5 min-w-4.5 place-items-center rounded-full bg-accent px-1 text-3xs font-semibold text-accent-text"
            >
              {c.unread_count}
            </span>
          )}
        </span>
        <span className="block truncate text-xs text-muted">{c.last_body}</span>
      </span>
    </button>
  );
}
