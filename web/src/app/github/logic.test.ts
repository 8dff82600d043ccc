// Tables of cases for the GitHub page's pure rules.
import { describe, expect, it } from "vitest";
import {
  ageDays,
  filterRepos,
  formatSize,
  githubUrl,
  labelChips,
  languageShares,
  openIssues,
  prState,
  replyFailure,
  reviewsPending,
  splitPinned,
  togglePin,
  withLabel,
  type Issue,
  type Pull,
  type Repo,
} from "./logic";

const repo = (full_name: string, over: Partial<Repo> = {}): Repo => ({ name: full_name.split("/")[1], full_name, ...over });

describe("githubUrl", () => {
  it.each([
    ["https://api.github.com", "/user/repos", "https://api.github.com/user/repos"],
    ["http://127.0.0.1:9/", "/repos/a/b/commits", "http://127.0.0.1:9/repos/a/b/commits"],
    ["https://api.github.com", "https://api.github.com/repos/a/b", "https://api.github.com/repos/a/b"],
  ])("%s + %s", (base, path, url) => expect(githubUrl(base, path)).toBe(url));
});

describe("filterRepos", () => {
  const repos = [
    repo("orlek/vantoro", { description: "The founder's workspace", language: "TypeScript" }),
    repo("orlek/engine", { description: null, language: "Rust" }),
    repo("acme/Docs", { description: "Handbook", language: null }),
  ];
  it.each([
    ["", ["orlek/vantoro", "orlek/engine", "acme/Docs"]],
    ["   ", ["orlek/vantoro", "orlek/engine", "acme/Docs"]],
    ["  ORLEK ", ["orlek/vantoro", "orlek/engine"]],
    ["rust", ["orlek/engine"]],
    ["founder", ["orlek/vantoro"]],
    ["docs", ["acme/Docs"]],
    ["nothing-here", []],
  ])("%j", (q, names) => expect(filterRepos(repos, q).map((r) => r.full_name)).toEqual(names));
});

describe("pins", () => {
  const repos = [repo("a/one"), repo("a/two"), repo("a/three")];
  it("splits into pinned and the rest, both in the fetched order", () => {
    const { pinned, rest } = splitPinned(repos, ["a/three", "a/one", "gone/elsewhere"]);
    expect(pinned.map((r) => r.full_name)).toEqual(["a/one", "a/three"]);
    expect(rest.map((r) => r.full_name)).toEqual(["a/two"]);
  });
  it.each([
    [[], "a/one", ["a/one"]],
    [["a/one"], "a/two", ["a/one", "a/two"]],
    [["a/one", "a/two"], "a/one", ["a/two"]],
  ])("toggle %j with %s", (pins, name, next) => expect(togglePin(pins, name)).toEqual(next));
});

describe("formatSize", () => {
  it.each([
    [0, "0 KB"],
    [900, "900 KB"],
    [1023, "1023 KB"],
    [1024, "1.0 MB"],
    [2048, "2.0 MB"],
    [1536, "1.5 MB"],
    [1024 * 1024 - 1, "1024.0 MB"],
    [1024 * 1024, "1.00 GB"],
    [3 * 1024 * 1024 + 512 * 1024, "3.50 GB"],
  ])("%d → %s", (kb, text) => expect(formatSize(kb)).toBe(text));
});

describe("languageShares", () => {
  it("orders by bytes, gives shares of the total and colours in turn, repeating after eight", () => {
    const langs = Object.fromEntries(Array.from({ length: 9 }, (_, i) => [`L${i}`, (9 - i) * 10]));
    const shares = languageShares({ ...langs, Bad: "x" as unknown as number });
    expect(shares.map((s) => s.name)).toEqual(["L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"]);
    expect(shares[0].share).toBeCloseTo((90 / 450) * 100);
    expect(shares.reduce((s, x) => s + x.share, 0)).toBeCloseTo(100);
    expect(shares[0].color).toBe("#7a7afc");
    expect(shares[8].color).toBe("#7a7afc");
    expect(shares[7].color).toBe("#7d8b9a");
  });
  it("is empty without languages and survives zero bytes", () => {
    expect(languageShares({})).toEqual([]);
    expect(languageShares({ Empty: 0 })[0].share).toBe(0);
  });
});

const issue = (number: number, over: Partial<Issue> = {}): Issue => ({
  number,
  title: `Issue ${number}`,
  html_url: `https://github.com/a/b/issues/${number}`,
  created_at: "2026-12-01T00:00:00Z",
  ...over,
});

describe("issues", () => {
  it("leave out the pull requests of the issue listing", () => {
    const listing = Array.from({ length: 50 }, (_, i) => issue(i, i % 10 === 0 ? { pull_request: { url: "x" } } : {}));
    expect(openIssues(listing)).toHaveLength(45);
  });

  it("label chips: distinct, alphabetical, counted, coloured from the first issue carrying them", () => {
    const issues = [
      issue(1, { labels: [{ name: "bug", color: "d73a4a" }, { name: "ui", color: "" }] }),
      issue(2, { labels: [{ name: "bug", color: "000000" }, "docs"] }),
      issue(3, { labels: [] }),
    ];
    expect(labelChips(issues)).toEqual([
      { name: "bug", count: 2, color: "#d73a4a" },
      { name: "docs", count: 1, color: "#9ca3af" },
      { name: "ui", count: 1, color: "#9ca3af" },
    ]);
    expect(withLabel(issues, "bug").map((i) => i.number)).toEqual([1, 2]);
    expect(withLabel(issues, null)).toHaveLength(3);
  });

  it.each([
    ["2026-12-15T11:00:00Z", 0],
    ["2026-12-14T12:00:00Z", 1],
    ["2026-11-14T11:59:00Z", 31],
    ["2027-01-01T00:00:00Z", 0],
    ["not a date", 0],
  ])("age of %s is %d days", (created, days) => expect(ageDays(created, new Date("2026-12-15T12:00:00Z"))).toBe(days));
});

const pull = (over: Partial<Pull>): Pull => ({
  number: 1,
  title: "t",
  html_url: "u",
  created_at: "2026-12-01T00:00:00Z",
  state: "open",
  ...over,
});

describe("pull requests", () => {
  it.each([
    [{ merged_at: "2026-12-02T00:00:00Z", state: "closed" }, "merged", "accent"],
    [{ draft: true }, "draft", "success"],
    [{ draft: true, state: "closed" }, "draft", "muted"],
    [{}, "open", "success"],
    [{ state: "closed" }, "closed", "muted"],
  ])("%j → %s", (over, text, tone) => expect(prState(pull(over))).toEqual({ text, tone }));

  it.each([
    [{ requested_reviewers: [{}] }, "1 review pending"],
    [{ requested_reviewers: [{}, {}] }, "2 reviews pending"],
    [{ requested_reviewers: [] }, null],
    [{ requested_reviewers: [{}], state: "closed" }, null],
    [{ requested_reviewers: null }, null],
  ])("%j → %s", (over, text) => expect(reviewsPending(pull(over))).toBe(text));
});

describe("replyFailure", () => {
  it("names the status and the body, as the web view prints an error", () => {
    expect(String(replyFailure(401, '{"message":"Bad credentials"}', null, null))).toBe('Error: GitHub 401: {"message":"Bad credentials"}');
  });
  it("adds when a spent rate limit resets", () => {
    const text = String(replyFailure(403, "API rate limit exceeded", "0", "1797000000"));
    expect(text).toMatch(/^Error: GitHub 403: API rate limit exceeded \(rate limit reached; it resets at \d\d:\d\d [AP]M\)$/);
    expect(String(replyFailure(403, "forbidden", "12", "1797000000"))).toBe("Error: GitHub 403: forbidden");
  });
});
