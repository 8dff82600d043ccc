// One repository: header, figure tiles, language mix and the commits, issues and pull requests tabs.
import { ArrowLeft, ExternalLink, Pin, PinOff } from "lucide-react";
import { useState, type MouseEvent, type ReactNode } from "react";
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { Page } from "@/components/ui/Page";
import { SegmentedTabs, Tabs, TabsContent } from "@/components/ui/Tabs";
import { Tooltip } from "@/components/ui/Tooltip";
import { desktop } from "@/lib/desktop";
import { formatDate } from "@/lib/format";
import { ageDays, firstLine, formatSize, issueLabels, labelChips, languageShares, prState, reviewsPending, withLabel, type Repo } from "./logic";
import { useRepoDetail } from "./useGithubData";

const openExternal = (url: string | undefined) => (e: MouseEvent) => {
  e.preventDefault();
  if (url) void desktop.openUrl(url).catch(() => window.open(url, "_blank"));
};

function Link({ href, children, className }: { href?: string; children: ReactNode; className?: string }) {
  return (
    <a href={href} onClick={openExternal(href)} className={className ?? "text-foreground outline-none hover:text-accent focus-visible:ring-2 focus-visible:ring-accent"}>
      {children}
    </a>
  );
}

function Tile({ label, value }: { label: string; value: ReactNode }) {
  return (
    <div className="rounded-xl border border-border bg-surface px-4 py-3">
      <div className="text-2xs font-semibold tracking-caps text-muted uppercase">{label}</div>
      <div className="mt-1 truncate text-xl font-semibold text-foreground tabular-nums">{value}</div>
    </div>
  );
}

const Quiet = ({ children }: { children: ReactNode }) => <p className="py-8 text-center text-sm text-muted">{children}</p>;

export function RepoDetail({ repo, pinned, onTogglePin, onBack }: { repo: Repo; pinned: boolean; onTogglePin: () => void; onBack: () => void }) {
  const d = useRepoDetail(repo);
  const [tab, setTab] = useState("commits");
  const [label, setLabel] = useState<string | null>(null);
  const shares = languageShares(d.languages);
  const chips = labelChips(d.issues);
  const shownIssues = withLabel(d.issues, label);
  const now = new Date();
  const count = (n: number) => (n > 0 ? ` (${n})` : "");

  return (
    <Page
      title={repo.full_name}
      subtitle={repo.description || "—"}
      actions={
        <>
          <Button variant="outline" onClick={onTogglePin} aria-pressed={pinned}>
            {pinned ? <PinOff /> : <Pin />} {pinned ? "Unpin" : "Pin"}
          </Button>
          <Button variant="secondary" onClick={openExternal(repo.html_url)}>
            <ExternalLink /> Open
          </Button>
          <Button variant="ghost" onClick={onBack}>
            <ArrowLeft /> Back
          </Button>
        </>
      }
    >
      <div className="grid grid-cols-5 gap-3">
        <Tile label="Stars" value={repo.stargazers_count ?? 0} />
        <Tile label="Watchers" value={repo.watchers_count ?? 0} />
        <Tile label="Forks" value={repo.forks_count ?? 0} />
        <Tile label="Open issues" value={d.issues.length} />
        <Tile label="License" value={repo.license?.spdx_id || "—"} />
      </div>

      <section aria-label="Language mix" className="mt-4 rounded-xl border border-border bg-surface p-4">
        <div className="flex items-baseline justify-between gap-4">
          <h2 className="text-sm font-semibold text-foreground">Language mix</h2>
          <span className="text-xs text-muted">
            {repo.default_branch} · {formatSize(repo.size ?? 0)}
          </span>
        </div>
        {shares.length === 0 ? (
          <p className="mt-3 text-sm text-muted">{d.loading ? "Loading…" : "No language data."}</p>
        ) : (
          <>
            <div className="mt-3 flex h-2.5 overflow-hidden rounded-full bg-surface-3">
              {shares.map((s) => (
                <Tooltip key={s.name} content={`${s.name} ${s.share.toFixed(1)}%`}>
                  <div className="h-full" style={{ width: `${s.share}%`, background: s.color }} />
                </Tooltip>
              ))}
            </div>
            <ul aria-label="Languages" className="mt-3 flex flex-wrap gap-x-4 gap-y-1 text-xs text-foreground-2">
              {shares.map((s) => (
                <li key={s.name} className="inline-flex items-center gap-1.5">
                  <span aria-hidden className="size-2 rounded-full" style={{ background: s.color }} />
                  {s.name} <span className="text-muted tabular-nums">{s.share.toFixed(1)}%</span>
                </li>
              ))}
            </ul>
          </>
        )}
      </section>

      <Tabs value={tab} onValueChange={setTab} className="mt-4">
        <SegmentedTabs
          value={tab}
          layoutId="github-detail-tab"
          className="max-w-md"
          items={[
            { value: "commits", label: "Commits" },
            { value: "issues", label: `Issues${count(d.issues.length)}` },
            { value: "pulls", label: `Pull requests${count(d.pulls.length)}` },
          ]}
        />
        <div className="mt-3 rounded-xl border border-border bg-surface">
          <TabsContent value="commits">
            {d.loading ? (
              <Quiet>Loading…</Quiet>
            ) : d.commits.length === 0 ? (
              <Quiet>No commits</Quiet>
            ) : (
              <table className="w-full table-fixed text-sm">
                <thead className="text-left text-2xs tracking-caps text-muted uppercase">
                  <tr className="border-b border-hairline">
                    <th className="w-24 px-4 py-2 font-semibold">SHA</th>
                    <th className="px-4 py-2 font-semibold">Message</th>
                    <th className="w-40 px-4 py-2 font-semibold">Author</th>
                    <th className="w-32 px-4 py-2 font-semibold">Date</th>
                  </tr>
                </thead>
                <tbody>
                  {d.commits.map((c) => (
                    <tr key={c.sha} className="border-b border-hairline last:border-0">
                      <td className="px-4 py-2 font-mono text-xs">
                        <Link href={c.html_url}>{c.sha.slice(0, 7)}</Link>
                      </td>
                      <td className="truncate px-4 py-2 text-foreground">{firstLine(c.commit.message)}</td>
                      <td className="truncate px-4 py-2 text-muted">{c.commit.author?.name}</td>
                      <td className="px-4 py-2 text-muted">{formatDate(c.commit.author?.date)}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
            )}
          </TabsContent>
          <TabsContent value="issues">
            {d.loading ? (
              <Quiet>Loading…</Quiet>
            ) : (
              <>
                {chips.length > 0 && (
                  <div role="group" aria-label="Label filter" className="flex flex-wrap gap-1.5 border-b border-hairline p-3">
                    <Chip active={label === null} onClick={() => setLabel(null)}>
                      All ({d.issues.length})
                    </Chip>
                    {chips.map((c) => (
                      <Chip key={c.name} active={label === c.name} onClick={() => setLabel(label === c.name ? null : c.name)} color={c.color}>
                        {c.name} {c.count}
                      </Chip>
                    ))}
                  </div>
                )}
                {shownIssues.length === 0 ? (
                  <Quiet>No open issues in this filter.</Quiet>
                ) : (
                  <ul aria-label="Open issues">
                    {shownIssues.map((i) => {
                      const age = ageDays(i.created_at, now);
                      return (
                        <li key={i.number} className="border-b border-hairline px-4 py-2.5 last:border-0">
                          <div className="flex min-w-0 items-center gap-2">
                            <Link href={i.html_url} className="truncate text-sm font-medium text-foreground outline-none hover:text-accent focus-visible:ring-2 focus-visible:ring-accent">
                              {i.title}
                            </Link>
                            <span className="shrink-0 text-xs text-muted">#{i.number}</span>
                            {age > 30 && <Badge tone="warning">stale {age}d</Badge>}
                            {(i.assignees?.length ?? 0) === 0 && <Badge tone="muted">unassigned</Badge>}
                          </div>
                          <div className="mt-1 flex flex-wrap items-center gap-2 text-xs text-muted">
                            {(i.comments ?? 0) > 0 && <span>{i.comments} replies</span>}
                            <span>by {i.user?.login}</span>
                            <span>{formatDate(i.created_at)}</span>
                            {issueLabels(i)
                              .slice(0, 4)
                              .map((l) => (
                                <LabelPill key={l.name} color={`#${l.color || "9ca3af"}`}>
                                  {l.name}
                                </LabelPill>
                              ))}
                          </div>
                        </li>
                      );
                    })}
                  </ul>
                )}
              </>
            )}
          </TabsContent>
          <TabsContent value="pulls">
            {d.loading ? (
              <Quiet>Loading…</Quiet>
            ) : d.pulls.length === 0 ? (
              <Quiet>No pull requests</Quiet>
            ) : (
              <ul aria-label="Pull requests">
                {d.pulls.map((p) => {
                  const state = prState(p);
                  const pending = reviewsPending(p);
                  return (
                    <li key={p.number} className="border-b border-hairline px-4 py-2.5 last:border-0">
                      <div className="flex min-w-0 items-center gap-2">
                        <Link href={p.html_url} className="truncate text-sm font-medium text-foreground outline-none hover:text-accent focus-visible:ring-2 focus-visible:ring-accent">
                          {p.title}
                        </Link>
                        <span className="shrink-0 text-xs text-muted">#{p.number}</span>
                        <Badge tone={state.tone}>{state.text}</Badge>
                        {pending && <Badge tone="warning">{pending}</Badge>}
                      </div>
                      <div className="mt-1 flex flex-wrap items-center gap-2 text-xs text-muted">
                        <span className="font-mono">
                          {p.head?.ref} → {p.base?.ref}
                        </span>
                        <span>by {p.user?.login}</span>
                        <span>{formatDate(p.created_at)}</span>
                      </div>
                    </li>
                  );
                })}
              </ul>
            )}
          </TabsContent>
        </div>
      </Tabs>
    </Page>
  );
}

// Label colours are GitHub's own data, so they are applied as inline styles.
function LabelPill({ color, children }: { color: string; children: ReactNode }) {
  return (
    <span className="inline-flex h-5 items-center rounded-full border px-2 text-2xs font-medium text-foreground-2" style={{ borderColor: color }}>
      <span aria-hidden className="mr-1 size-1.5 rounded-full" style={{ background: color }} />
      {children}
    </span>
  );
}

function Chip({ active, onClick, color, children }: { active: boolean; onClick: () => void; color?: string; children: ReactNode }) {
  return (
    <button
      type="button"
      aria-pressed={active}
      onClick={onClick}
      className={
        "inline-flex h-7 items-center gap-1.5 rounded-full border px-3 text-xs outline-none focus-visible:ring-2 focus-visible:ring-accent " +
        (active ? "border-accent bg-accent-soft text-foreground" : "border-border text-foreground-2 hover:bg-surface-2")
      }
    >
      {color && <span aria-hidden className="size-2 rounded-full" style={{ background: color }} />}
      {children}
    </button>
  );
}
