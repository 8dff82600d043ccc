// The left column of the Organizations page: the teams, the active one filled with the accent.
import { Plus, RefreshCw } from "lucide-react";
import { Button } from "@/components/ui/Button";
import { cn } from "@/lib/cn";
import type { Team } from "@/lib/team/teams";
import { VisibilityIcon } from "./VisibilityChoice";

interface Props {
  teams: Team[];
  activeId: string;
  onPick: (id: string) => void;
  onRefresh: () => void;
  onJoin: () => void;
}

export function TeamList({ teams, activeId, onPick, onRefresh, onJoin }: Props) {
  return (
    <nav aria-label="Your orgs" className="flex w-48 shrink-0 flex-col gap-1 xl:w-56">
      <h2 className="mb-1 px-2 text-2xs font-semibold tracking-caps text-muted uppercase">Your orgs</h2>
      <ul className="flex min-h-0 flex-col gap-0.5 overflow-y-auto">
        {teams.map((t) => {
          const active = t.id === activeId;
          return (
            <li key={t.id}>
              <button
                type="button"
                aria-current={active ? "true" : undefined}
                onClick={() => onPick(t.id)}
                className={cn(
                  "flex w-full items-center gap-2.5 rounded-lg px-2 py-1.5 text-left transition-colors outline-none focus-visible:ring-2 focus-visible:ring-accent",
                  active ? "bg-surface-2" : "hover:bg-surface-2",
                )}
              >
                <span
                  aria-hidden
                  className={cn(
                    "grid size-8 shrink-0 place-items-center rounded-md text-sm font-semibold",
                    active ? "bg-accent text-accent-text" : "bg-surface-3 text-foreground-2",
                  )}
                >
                  {Array.from(t.name)[0]?.toUpperCase() ?? "?"}
                </span>
                <span className="min-w-0">
                  <span className="block truncate text-sm font-medium text-foreground">{t.name}</span>
                  <span className="flex items-center gap-1 text-2xs text-muted">
                    <VisibilityIcon visibility={t.visibility} className="size-3" />
                    {t.visibility}
                  </span>
                </span>
              </button>
            </li>
          );
        })}
      </ul>
      <div className="mt-2 flex gap-1.5 px-1">
        <Button variant="secondary" size="sm" onClick={onRefresh}>
          <RefreshCw />
          Refresh
        </Button>
        <Button variant="ghost" size="sm" onClick={onJoin}>
          <Plus />
          Join or create
        </Button>
      </div>
    </nav>
  );
}
