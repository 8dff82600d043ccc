// The GitHub page: the user's repositories with filter and pins, or one repository's detail.
import { GitBranch, RefreshCw, SearchX } from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router-dom";
import { Button } from "@/components/ui/Button";
import { EmptyState } from "@/components/ui/EmptyState";
import { Input } from "@/components/ui/Field";
import { Page } from "@/components/ui/Page";
import { Skeleton } from "@/components/ui/Skeleton";
import { filterRepos, splitPinned, type Repo } from "./logic";
import { RepoCard } from "./RepoCard";
import { RepoDetail } from "./RepoDetail";
import { useRepoList } from "./useGithubData";

const GRID = "grid grid-cols-[repeat(auto-fill,minmax(260px,1fr))] gap-3";

function RepoGrid({ heading, repos, pins, onOpen, onTogglePin }: { heading?: string; repos: Repo[]; pins: string[]; onOpen: (r: Repo) => void; onTogglePin: (r: Repo) => void }) {
  return (
    <section aria-label={heading ?? "Repositories"} className="mb-6">
      {heading && <h2 className="mb-2 text-2xs font-semibold tracking-caps text-muted uppercase">{heading}</h2>}
      <ul className={GRID}>
        {repos.map((r) => (
          <RepoCard key={r.full_name} repo={r} pinned={pins.includes(r.full_name)} onOpen={() => onOpen(r)} onTogglePin={() => onTogglePin(r)} />
        ))}
      </ul>
    </section>
  );
}

export default function GithubPage() {
  const list = useRepoList();
  const navigate = useNavigate();
  const [query, setQuery] = useState("");
  const [open, setOpen] = useState<Repo | null>(null);

  if (open) {
    return (
      <RepoDetail
        repo={open}
        pinned={list.pins.includes(open.full_name)}
        onTogglePin={() => void list.toggle(open.full_name)}
        onBack={() => setOpen(null)}
      />
    );
  }

  if (list.hasToken === undefined && list.loading) {
    return (
      <Page title="GitHub">
        <p className="text-sm text-muted">Loading…</p>
      </Page>
    );
  }

  if (!list.hasToken) {
    return (
      <Page title="GitHub">
        <EmptyState
          icon={GitBranch}
          title="No GitHub token configured"
          description="Add a fine-grained personal access token with repo read scope in Settings."
          action={
            <Button variant="accent" onClick={() => navigate("/settings?section=keys")}>
              Open Settings
            </Button>
          }
        />
      </Page>
    );
  }

  const repos = list.repos ?? [];
  const matches = filterRepos(repos, query);
  const { pinned, rest } = splitPinned(matches, list.pins);
  const toggle = (r: Repo) => void list.toggle(r.full_name);

  return (
    <Page
      title="GitHub"
      subtitle={`${repos.length} repos · ${list.pins.length} pinned`}
      actions={
        <>
          <Input aria-label="Filter repos" placeholder="Filter repos…" value={query} onChange={(e) => setQuery(e.target.value)} className="w-64" />
          <Button variant="secondary" onClick={() => void list.refresh()} disabled={list.loading} aria-busy={list.loading}>
            <RefreshCw className={list.loading ? "animate-spin" : undefined} /> Refresh
          </Button>
        </>
      }
    >
      {list.repos === undefined ? (
        list.error ? (
          <EmptyState
            icon={GitBranch}
            title={`Load failed: ${list.error}`}
            action={
              <Button variant="secondary" onClick={() => void list.refresh()} disabled={list.loading}>
                Retry
              </Button>
            }
          />
        ) : (
          <ul className={GRID} aria-busy="true">
            {Array.from({ length: 9 }, (_, i) => (
              <li key={i}>
                <Skeleton className="h-36 w-full rounded-xl" />
              </li>
            ))}
          </ul>
        )
      ) : matches.length === 0 ? (
        <EmptyState
          icon={SearchX}
          title="No repos match"
          description={query.trim() !== "" ? `No matches for "${query}"` : "Token may be too narrow."}
        />
      ) : (
        <>
          {pinned.length > 0 && <RepoGrid heading="Pinned" repos={pinned} pins={list.pins} onOpen={setOpen} onTogglePin={toggle} />}
          {rest.length > 0 && (
            <RepoGrid heading={pinned.length > 0 ? "All repositories" : undefined} repos={rest} pins={list.pins} onOpen={setOpen} onTogglePin={toggle} />
          )}
        </>
      )}
    </Page>
  );
}
