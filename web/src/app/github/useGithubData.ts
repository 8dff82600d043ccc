// Loading for the GitHub page: the token and pins, the repository list, and one repository's detail.
import { useCallback, useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { db } from "@/lib/db";
import { getSetting, setSetting } from "@/lib/settings";
import { failureText } from "@/lib/errors";
import { githubGet, githubList } from "./api";
import { openIssues, PATHS, togglePin, type Commit, type Issue, type Pull, type Repo } from "./logic";

/** What the web view prints for a failure: "Error: …" for a failed call, the host's own text otherwise. */
const printed = (e: unknown) => (e instanceof Error ? String(e) : failureText(e));

export interface RepoList {
  /** undefined until the token answer; then whether one is stored. */
  hasToken: boolean | undefined;
  repos: Repo[] | undefined;
  pins: string[];
  loading: boolean;
  error: string | null;
  refresh: () => Promise<void>;
  toggle: (fullName: string) => Promise<void>;
}

export function useRepoList(): RepoList {
  const [hasToken, setHasToken] = useState<boolean | undefined>(undefined);
  const [repos, setRepos] = useState<Repo[] | undefined>(undefined);
  const [pins, setPins] = useState<string[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const seq = useRef(0);

  const refresh = useCallback(async () => {
    const mine = ++seq.current;
    setLoading(true);
    try {
      const [token, stored] = await Promise.all([db.githubPatGet(), getSetting("github_pinned_repos")]);
      if (mine !== seq.current) return;
      setPins(stored);
      setHasToken(!!token);
      if (token) {
        const list = await githubList<Repo>(token, PATHS.repos);
        if (mine !== seq.current) return;
        setRepos(list);
      }
      setError(null);
    } catch (e) {
      if (mine !== seq.current) return;
      setHasToken((h) => h ?? false);
      setError(printed(e));
      toast.error(printed(e));
    } finally {
      if (mine === seq.current) setLoading(false);
    }
  }, []);

  useEffect(() => {
    void refresh();
    return () => {
      seq.current++;
    };
  }, [refresh]);

  const toggle = useCallback(
    async (fullName: string) => {
      const next = togglePin(pins, fullName);
      setPins(next);
      try {
        await setSetting("github_pinned_repos", next);
        setPins(await getSetting("github_pinned_repos"));
      } catch (e) {
        setPins(pins);
        toast.error(failureText(e));
      }
    },
    [pins],
  );

  return { hasToken, repos, pins, loading, error, refresh, toggle };
}

export interface RepoDetailData {
  commits: Commit[];
  issues: Issue[];
  pulls: Pull[];
  languages: Record<string, number>;
  loading: boolean;
}

const EMPTY: RepoDetailData = { commits: [], issues: [], pulls: [], languages: {}, loading: true };

/** The four listings of one repository, loaded afresh each time it is opened. */
export function useRepoDetail(repo: Repo): RepoDetailData {
  const [detail, setDetail] = useState<RepoDetailData>(EMPTY);
  useEffect(() => {
    let live = true;
    setDetail(EMPTY);
    void (async () => {
      try {
        const token = await db.githubPatGet();
        if (!token) throw new Error("No GitHub token configured");
        const full = repo.full_name;
        const [commits, issues, pulls, languages] = await Promise.all([
          githubList<Commit>(token, PATHS.commits(full)),
          githubList<Issue>(token, PATHS.issues(full)),
          githubList<Pull>(token, PATHS.pulls(full)),
          githubGet<Record<string, number>>(token, PATHS.languages(full)),
        ]);
        if (live) setDetail({ commits, issues: openIssues(issues), pulls, languages: languages ?? {}, loading: false });
      } catch (e) {
        if (!live) return;
        toast.error(printed(e));
        setDetail({ ...EMPTY, loading: false });
      }
    })();
    return () => {
      live = false;
    };
  }, [repo.full_name]);
  return detail;
}
