// One repository in the grid: name, description, language, counts, last push, and its pin.
import { CircleDot, GitFork, Lock, Pin, PinOff, Star } from "lucide-react";
import { cn } from "@/lib/cn";
import { formatDate } from "@/lib/format";
import { LANGUAGE_COLORS, type Repo } from "./logic";

export function LanguageDot({ language }: { language: string }) {
  const color = LANGUAGE_COLORS[language];
  return (
    <span
      aria-hidden
      className={cn("inline-block size-2.5 shrink-0 rounded-full", !color && "bg-accent")}
      style={color ? { background: color } : undefined}
    />
  );
}

export function RepoCard({ repo, pinned, onOpen, onTogglePin }: { repo: Repo; pinned: boolean; onOpen: () => void; onTogglePin: () => void }) {
  return (
    <li
      data-testid="repo-card"
      // Off-screen cards skip layout and paint; the fixed height keeps the scroll length exact.
      className="group relative flex h-36 flex-col rounded-xl border border-border bg-surface p-4 transition-colors [contain-intrinsic-size:auto_9rem] [content-visibility:auto] hover:border-border-strong hover:bg-surface-2"
    >
      {/* The whole card opens the detail; the pin sits above this layer. */}
      <button
        type="button"
        aria-label={`Open ${repo.full_name}`}
        onClick={onOpen}
        className="absolute inset-0 rounded-xl outline-none focus-visible:ring-2 focus-visible:ring-accent"
      />
      <div className="flex min-w-0 items-center gap-1.5 pr-8">
        {repo.private && <Lock aria-label="Private" className="size-3.5 shrink-0 text-muted" />}
        <span className="truncate text-sm font-semibold text-foreground">{repo.name}</span>
      </div>
      <div className="truncate text-xs text-muted">{repo.full_name}</div>
      <p className="mt-2 line-clamp-2 text-xs text-foreground-2">{repo.description}</p>
      <div className="mt-auto flex items-center gap-3 text-xs text-muted tabular-nums">
        {repo.language && (
          <span className="inline-flex min-w-0 items-center gap-1.5">
            <LanguageDot language={repo.language} />
            <span className="truncate">{repo.language}</span>
          </span>
        )}
        <span className="inline-flex items-center gap-1" title="Stars">
          <Star className="size-3.5" /> {repo.stargazers_count ?? 0}
        </span>
        <span className="inline-flex items-center gap-1" title="Forks">
          <GitFork className="size-3.5" /> {repo.forks_count ?? 0}
        </span>
        {(repo.open_issues_count ?? 0) > 0 && (
          <span className="inline-flex items-center gap-1" title="Open issues">
            <CircleDot className="size-3.5" /> {repo.open_issues_count}
          </span>
        )}
        <span className="ml-auto shrink-0">{repo.pushed_at ? formatDate(repo.pushed_at) : "—"}</span>
      </div>
      <button
        type="button"
        aria-label={pinned ? "Unpin" : "Pin"}
        aria-pressed={pinned}
        onClick={onTogglePin}
        className={cn(
          "absolute top-3 right-3 grid size-7 place-items-center rounded-md text-muted outline-none hover:bg-surface-3 hover:text-foreground focus-visible:opacity-100 focus-visible:ring-2 focus-visible:ring-accent",
          pinned ? "text-accent opacity-100" : "opacity-0 group-hover:opacity-100",
        )}
      >
        {pinned ? <PinOff className="size-3.5" /> : <Pin className="size-3.5" />}
      </button>
    </li>
  );
}
