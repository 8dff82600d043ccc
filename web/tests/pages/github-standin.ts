// A stand-in for the GitHub REST API on 127.0.0.1: the token check's "/user" and the listings the
// GitHub page reads, from data a test sets, with a chosen failure per path when asked.
import { createServer, type IncomingHttpHeaders, type Server } from "node:http";
import type { AddressInfo } from "node:net";

export interface GithubRequest {
  path: string;
  headers: IncomingHttpHeaders;
}

export interface RepoData {
  repo: Record<string, unknown>;
  commits?: unknown[];
  issues?: unknown[];
  pulls?: unknown[];
  languages?: Record<string, number>;
}

export interface GithubStandIn {
  url: string;
  requests: GithubRequest[];
  /** The token the stand-in accepts; any other gets 401. */
  token: string;
  user: Record<string, unknown>;
  /** The "x-oauth-scopes" header of "/user", when set. */
  scopes: string | null;
  repos: RepoData[];
  /** A status (and body) answered instead for paths starting with a prefix. */
  failures: Map<string, { status: number; body: string; headers?: Record<string, string> }>;
  /** Milliseconds before every answer. */
  delayMs: number;
  reset(): void;
  close(): Promise<void>;
}

export function makeRepo(i: number, over: Record<string, unknown> = {}): Record<string, unknown> {
  const name = `repo-${String(i).padStart(4, "0")}`;
  return {
    id: i,
    name,
    full_name: `orlek/${name}`,
    private: i % 3 === 0,
    html_url: `https://github.com/orlek/${name}`,
    description: `Sample repository number ${i}`,
    language: ["TypeScript", "Rust", "Go", "Python", null][i % 5],
    stargazers_count: i * 3,
    watchers_count: i * 3,
    forks_count: i % 7,
    open_issues_count: i % 4,
    pushed_at: new Date(Date.UTC(2026, 11, 14) - i * 3_600_000).toISOString(),
    default_branch: "main",
    size: 900,
    license: { spdx_id: "MIT" },
    ...over,
  };
}

export async function startGithubStandIn(): Promise<GithubStandIn> {
  const gh: GithubStandIn = {
    url: "",
    requests: [],
    token: "",
    user: { login: "orlek", name: "Orlek Founder", avatar_url: null },
    scopes: null,
    repos: [],
    failures: new Map(),
    delayMs: 0,
    reset() {
      this.requests = [];
      this.token = "";
      this.user = { login: "orlek", name: "Orlek Founder", avatar_url: null };
      this.scopes = null;
      this.repos = [];
      this.failures = new Map();
      this.delayMs = 0;
    },
    close: async () => {},
  };

  const answer = (path: string): { status: number; body: unknown; headers?: Record<string, string> } => {
    const [route, query = ""] = path.split("?");
    if (route === "/user") return { status: 200, body: gh.user, headers: gh.scopes === null ? {} : { "x-oauth-scopes": gh.scopes } };
    if (route === "/user/repos") {
      const perPage = Number(new URLSearchParams(query).get("per_page") ?? 30);
      return { status: 200, body: gh.repos.slice(0, perPage).map((r) => r.repo) };
    }
    const m = /^\/repos\/([^/]+\/[^/]+)\/(commits|issues|pulls|languages)$/.exec(route);
    const repo = m && gh.repos.find((r) => r.repo.full_name === decodeURIComponent(m[1]));
    if (!m || !repo) return { status: 404, body: { message: "Not Found" } };
    const list = { commits: repo.commits, issues: repo.issues, pulls: repo.pulls, languages: repo.languages }[m[2]];
    return { status: 200, body: list ?? (m[2] === "languages" ? {} : []) };
  };

  const server: Server = createServer((req, res) => {
    const path = req.url ?? "/";
    // Preflights are the browser's own business; the record holds what the page asked for.
    if (req.method !== "OPTIONS") gh.requests.push({ path, headers: req.headers });
    // The page calls from another origin: answer the preflight and allow the reply to be read.
    const cors = {
      "access-control-allow-origin": "*",
      "access-control-allow-headers": "authorization, accept, x-github-api-version",
      "access-control-expose-headers": "x-ratelimit-remaining, x-ratelimit-reset",
    };
    if (req.method === "OPTIONS") {
      res.writeHead(204, cors);
      res.end();
      return;
    }
    setTimeout(() => {
      const failure = [...gh.failures].find(([prefix]) => path.startsWith(prefix))?.[1];
      if (failure) {
        res.writeHead(failure.status, { ...cors, "content-type": "application/json", ...failure.headers });
        res.end(failure.body);
        return;
      }
      if (req.headers.authorization !== `Bearer ${gh.token}`) {
        res.writeHead(401, { ...cors, "content-type": "application/json" });
        res.end(JSON.stringify({ message: "Bad credentials" }));
        return;
      }
      const { status, body, headers } = answer(path);
      res.writeHead(status, { ...cors, "content-type": "application/json", ...headers });
      res.end(JSON.stringify(body));
    }, gh.delayMs);
  });
  await new Promise<void>((r) => server.listen(0, "127.0.0.1", r));
  gh.url = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  gh.close = () =>
    new Promise((r) => {
      server.closeAllConnections();
      server.close(() => r());
    });
  return gh;
}
