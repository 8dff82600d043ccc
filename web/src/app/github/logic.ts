// Pure rules of the GitHub page: addresses, filter and pins, sizes, language shares, issue labels
// and pull-request states, and the failure texts of a GitHub call.
import { formatDateTime } from "@/lib/intl";

export const GITHUB_API = "https://api.github.com";

export interface Repo {
  id?: number;
  name: string;
  full_name: string;
  private?: boolean;
  html_url?: string;
  description?: string | null;
  language?: string | null;
  stargazers_count?: number;
  watchers_count?: number;
  forks_count?: number;
  open_issues_count?: number;
  pushed_at?: string | null;
  default_branch?: string;
  size?: number;
  license?: { spdx_id?: string | null } | null;
}

export interface Label {
  name: string;
  color?: string | null;
}

export interface Issue {
  id?: number;
  number: number;
  title: string;
  html_url: string;
  created_at: string;
  comments?: number;
  user?: { login?: string } | null;
  labels?: (Label | string)[];
  assignees?: unknown[] | null;
  pull_request?: unknown;
}

export interface Pull {
  id?: number;
  number: number;
  title: string;
  html_url: string;
  created_at: string;
  state: string;
  draft?: boolean;
  merged_at?: string | null;
  user?: { login?: string } | null;
  requested_reviewers?: unknown[] | null;
  head?: { ref?: string };
  base?: { ref?: string };
}

export interface Commit {
  sha: string;
  html_url: string;
  commit: { message: string; author?: { name?: string; date?: string } | null };
}

export const PATHS = {
  repos: "/user/repos?per_page=100&sort=pushed&affiliation=owner,collaborator",
  commits: (full: string) => `/repos/${full}/commits?per_page=20`,
  issues: (full: string) => `/repos/${full}/issues?state=open&per_page=50`,
  pulls: (full: string) => `/repos/${full}/pulls?state=all&per_page=30&sort=updated&direction=desc`,
  languages: (full: string) => `/repos/${full}/languages`,
};

/** A path joined to the API base, unless it is a whole address already. */
export function githubUrl(base: string, path: string): string {
  return path.startsWith("http") ? path : base.replace(/\/+$/, "") + path;
}

/** Trimmed, case-blind match on full name, description or language; empty matches all. */
export function filterRepos(repos: readonly Repo[], query: string): Repo[] {
  const q = query.trim().toLowerCase();
  if (q === "") return [...repos];
  return repos.filter((r) =>
    [r.full_name, r.description, r.language].some((f) => typeof f === "string" && f.toLowerCase().includes(q)),
  );
}

/** Pinned and the rest, each in the fetched order. */
export function splitPinned(repos: readonly Repo[], pins: readonly string[]): { pinned: Repo[]; rest: Repo[] } {
  const set = new Set(pins);
  return { pinned: repos.filter((r) => set.has(r.full_name)), rest: repos.filter((r) => !set.has(r.full_name)) };
}

export function togglePin(pins: readonly string[], fullName: string): string[] {
  return pins.includes(fullName) ? pins.filter((p) => p !== fullName) : [...pins, fullName];
}

/** GitHub's "size" (kilobytes) as KB, MB with one decimal, or GB with two. */
export function formatSize(kb: number): string {
  if (kb < 1024) return `${kb} KB`;
  const mb = kb / 1024;
  if (mb < 1024) return `${mb.toFixed(1)} MB`;
  return `${(mb / 1024).toFixed(2)} GB`;
}

// GitHub's published colours (linguist) for twelve common languages; others get the accent.
export const LANGUAGE_COLORS: Readonly<Record<string, string>> = {
  TypeScript: "#3178c6",
  JavaScript: "#f1e05a",
  Python: "#3572a5",
  Go: "#00add8",
  Rust: "#dea584",
  Java: "#b07219",
  "C++": "#f34b7d",
  C: "#555555",
  "C#": "#178600",
  Ruby: "#701516",
  Swift: "#f05138",
  Shell: "#89e051",
};

export const SHARE_COLORS = ["#7a7afc", "#3fb684", "#e0b341", "#a36ef5", "#e66a5a", "#3aa9c8", "#b883ff", "#7d8b9a"];

export interface LanguageShare {
  name: string;
  bytes: number;
  /** Percent of all bytes. */
  share: number;
  color: string;
}

/** Largest first, each with its share of the total and its colour in turn. */
export function languageShares(languages: Record<string, unknown>): LanguageShare[] {
  const entries = Object.entries(languages)
    .filter((e): e is [string, number] => typeof e[1] === "number" && Number.isFinite(e[1]) && e[1] >= 0)
    .sort((a, b) => b[1] - a[1]);
  const total = entries.reduce((s, [, n]) => s + n, 0);
  return entries.map(([name, bytes], i) => ({
    name,
    bytes,
    share: total > 0 ? (bytes / total) * 100 : 0,
    color: SHARE_COLORS[i % SHARE_COLORS.length],
  }));
}

/** The issue listing without pull requests. */
export function openIssues(listing: readonly Issue[]): Issue[] {
  return listing.filter((i) => !("pull_request" in i) || i.pull_request === undefined);
}

const labelOf = (l: Label | string): Label => (typeof l === "string" ? { name: l } : l);

export function issueLabels(issue: Issue): Label[] {
  return (issue.labels ?? []).map(labelOf).filter((l) => typeof l.name === "string" && l.name !== "");
}

export interface LabelChip {
  name: string;
  count: number;
  /** "#rrggbb". */
  color: string;
}

/** Distinct label names, alphabetical, with their counts and the colour of the first issue carrying them. */
export function labelChips(issues: readonly Issue[]): LabelChip[] {
  const chips = new Map<string, LabelChip>();
  for (const issue of issues) {
    for (const l of issueLabels(issue)) {
      const chip = chips.get(l.name);
      if (chip) chip.count++;
      else chips.set(l.name, { name: l.name, count: 1, color: `#${l.color || "9ca3af"}` });
    }
  }
  return [...chips.values()].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
}

export function withLabel(issues: readonly Issue[], label: string | null): Issue[] {
  return label === null ? [...issues] : issues.filter((i) => issueLabels(i).some((l) => l.name === label));
}

/** Whole days since `created`, never below 0. */
export function ageDays(created: string, now: Date): number {
  const t = Date.parse(created);
  if (Number.isNaN(t)) return 0;
  return Math.max(0, Math.floor((now.getTime() - t) / 86_400_000));
}

export type PrTone = "accent" | "success" | "muted";

export function prState(pr: Pull): { text: string; tone: PrTone } {
  if (pr.merged_at) return { text: "merged", tone: "accent" };
  if (pr.draft === true) return { text: "draft", tone: pr.state === "open" ? "success" : "muted" };
  return { text: pr.state, tone: pr.state === "open" ? "success" : "muted" };
}

/** "{n} review(s) pending" for an open pull request with requested reviewers, else null. */
export function reviewsPending(pr: Pull): string | null {
  const n = pr.requested_reviewers?.length ?? 0;
  if (n === 0 || pr.state !== "open") return null;
  return `${n} ${n === 1 ? "review" : "reviews"} pending`;
}

export function firstLine(message: string): string {
  return message.split("\n", 1)[0];
}

/** A failed GitHub call; its text is what the toast shows after "Error: ". */
export class GithubError extends Error {
  constructor(message: string) {
    super(message);
    this.name = "Error";
  }
}

/** The failure of a reply that is not a success, with a hint when the rate limit is spent. */
export function replyFailure(status: number, body: string, rateRemaining: string | null, rateReset: string | null): GithubError {
  let text = `GitHub ${status}: ${body}`;
  if (rateRemaining === "0" && rateReset && /^\d+$/.test(rateReset)) {
    const at = new Date(Number(rateReset) * 1000);
    text += ` (rate limit reached; it resets at ${formatDateTime(at, { hour: "2-digit", minute: "2-digit" }, "en-US")})`;
  }
  return new GithubError(text);
}
