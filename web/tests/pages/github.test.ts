// The GitHub page in a real browser against the harness and a GitHub stand-in on 127.0.0.1: the
// grid with filter and pins, one repository's detail, and each failure with its text.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { makeRepo, startGithubStandIn, type GithubStandIn } from "./github-standin";
import { openBrowser, startHarness, type Browser, type Harness } from "./support";

const TOKEN = "github_pat_" + "b".repeat(40);

let gh: GithubStandIn;
let h: Harness;
let b: Browser;
let page: Page;

beforeAll(async () => {
  if (process.env.VANTORO_TEST_KEYRING !== "1") {
    throw new Error("the GitHub token lives in the Secret Service: run under tests/support/with-keyring.sh");
  }
  gh = await startGithubStandIn();
  h = await startHarness({ githubUrl: gh.url });
  b = await openBrowser();
  page = b.page;
});

afterAll(async () => {
  await b?.close();
  await h?.invoke("github_pat_set", { value: "" }).catch(() => {});
  await h?.stop();
  await gh?.close();
});

beforeEach(async () => {
  await h.invoke("db_reset");
  await h.invoke("github_pat_set", { value: TOKEN });
  gh.reset();
  gh.token = TOKEN;
  await page.unrouteAll();
});

const toast = (text: string) => page.locator("[data-sonner-toast]").filter({ hasText: text }).first();
const cards = () => page.getByTestId("repo-card");
const cardOf = (full: string) => cards().filter({ hasText: full });
const subtitle = () => page.getByText(/^\d+ repos · \d+ pinned$/);

async function openPage() {
  await page.goto(new URL("/github", h.url).toString());
  await page.getByRole("heading", { name: "GitHub" }).waitFor();
}

async function openGrid(count: number) {
  gh.repos = Array.from({ length: count }, (_, i) => ({ repo: makeRepo(i) }));
  await openPage();
  await cards().first().waitFor();
}

describe("without a token", () => {
  it("shows the empty state, asks GitHub nothing, and leads to the API keys", async () => {
    await h.invoke("github_pat_set", { value: "" });
    await openPage();
    await page.getByText("No GitHub token configured").waitFor();
    await page.getByText("Add a fine-grained personal access token with repo read scope in Settings.").waitFor();
    expect(gh.requests).toHaveLength(0);
    await page.getByRole("button", { name: "Open Settings" }).click();
    await page.getByText("Unlock API keys").waitFor();
    expect(await page.evaluate(() => location.pathname)).toBe("/settings");
  });
});

describe("repository grid", () => {
  it("lists the first 100 of 150, most recently pushed first, with the request GitHub expects", async () => {
    await openGrid(150);
    expect(await cards().count()).toBe(100);
    expect(await subtitle().textContent()).toBe("100 repos · 0 pinned");
    expect(await cards().first().textContent()).toContain("orlek/repo-0000");
    const req = gh.requests.find((r) => r.path.startsWith("/user/repos"))!;
    expect(req.path).toBe("/user/repos?per_page=100&sort=pushed&affiliation=owner,collaborator");
    expect(req.headers.authorization).toBe(`Bearer ${TOKEN}`);
    expect(req.headers.accept).toBe("application/vnd.github+json");
    expect(req.headers["x-github-api-version"]).toBe("2022-11-28");
  });

  it("a card shows the lock, counts, language and push date", async () => {
    gh.repos = [{ repo: makeRepo(3, { language: "Rust", stargazers_count: 12, forks_count: 4, open_issues_count: 0, pushed_at: null }) }];
    await openPage();
    const card = cards().first();
    await card.waitFor();
    expect(await card.getByLabel("Private").count()).toBe(1);
    const text = await card.textContent();
    expect(text).toContain("Rust");
    expect(text).toContain("12");
    expect(text).toContain("—");
    expect(await card.getByTitle("Open issues").count()).toBe(0);
  });

  it.each([
    ["  RUST ", 20, null],
    ["repo-0007", 1, null],
    ["zzz nothing", 0, 'No matches for "zzz nothing"'],
  ])("filter %j", async (query, count, message) => {
    await openGrid(100);
    await page.getByLabel("Filter repos").fill(query);
    await expect.poll(() => cards().count()).toBe(count);
    if (message) {
      await page.getByText("No repos match").waitFor();
      await page.getByText(message).waitFor();
    }
  });

  it("a token that sees no repositories says it may be too narrow", async () => {
    await openPage();
    await page.getByText("Token may be too narrow.").waitFor();
    expect(await subtitle().textContent()).toBe("0 repos · 0 pinned");
  });

  it("pinning moves a repository into Pinned, is stored, and survives leaving the page", async () => {
    await openGrid(5);
    const card = cardOf("orlek/repo-0003");
    await card.hover();
    await card.getByRole("button", { name: "Pin" }).click();
    await page.getByRole("region", { name: "Pinned" }).getByText("orlek/repo-0003").waitFor();
    expect(await subtitle().textContent()).toBe("5 repos · 1 pinned");
    await expect.poll(async () => h.invoke("setting_get", { key: "github_pinned_repos" })).toBe('["orlek/repo-0003"]');
    expect(await page.getByRole("region", { name: "All repositories" }).getByTestId("repo-card").count()).toBe(4);

    await page.goto(new URL("/", h.url).toString());
    await openPage();
    await page.getByRole("region", { name: "Pinned" }).getByText("orlek/repo-0003").waitFor();
    await page.getByRole("region", { name: "Pinned" }).getByRole("button", { name: "Unpin" }).click();
    await expect.poll(async () => h.invoke("setting_get", { key: "github_pinned_repos" })).toBe("[]");
    expect(await page.getByRole("region", { name: "Pinned" }).count()).toBe(0);
  });

  it("unreadable stored pins are ignored", async () => {
    await h.invoke("setting_set", { key: "github_pinned_repos", value: '{"not":"a list"}' });
    await openGrid(3);
    expect(await subtitle().textContent()).toBe("3 repos · 0 pinned");
  });
});

describe("failures", () => {
  it("a refused token names GitHub's status and body, and Retry loads again", async () => {
    gh.token = "ghp_someone-else";
    gh.repos = [{ repo: makeRepo(1) }];
    await openPage();
    await toast('Error: GitHub 401: {"message":"Bad credentials"}').waitFor();
    await page.getByText('Load failed: Error: GitHub 401: {"message":"Bad credentials"}').waitFor();
    gh.token = TOKEN;
    await page.getByRole("button", { name: "Retry" }).click();
    await cards().first().waitFor();
  });

  it("a spent rate limit says when it resets", async () => {
    gh.failures.set("/user/repos", {
      status: 403,
      body: '{"message":"API rate limit exceeded"}',
      headers: { "x-ratelimit-remaining": "0", "x-ratelimit-reset": String(Math.floor(Date.now() / 1000) + 600) },
    });
    await openPage();
    await toast("rate limit reached; it resets at").waitFor();
  });

  it("offline reads as GitHub out of reach", async () => {
    await page.route(`${gh.url}/**`, (r) => r.abort("internetdisconnected"));
    await openPage();
    await toast("GitHub could not be reached — check your connection").waitFor();
  });
});

describe("repository detail", () => {
  const issues = Array.from({ length: 50 }, (_, i) => ({
    number: 100 + i,
    title: `Issue ${i}`,
    html_url: `https://github.com/orlek/repo-0001/issues/${100 + i}`,
    created_at: i === 1 ? new Date(Date.now() - 40 * 86_400_000).toISOString() : new Date().toISOString(),
    comments: i === 1 ? 3 : 0,
    user: { login: "riri" },
    labels: i % 2 === 0 ? [{ name: "bug", color: "d73a4a" }] : [{ name: "docs", color: "0075ca" }],
    assignees: i === 2 ? [{ login: "orlek" }] : [],
    ...(i % 10 === 0 ? { pull_request: { url: "x" } } : {}),
  }));

  async function openDetail() {
    gh.repos = [
      { repo: makeRepo(0) },
      {
        repo: makeRepo(1, { size: 2048, description: "Detail sample", watchers_count: 9, license: null }),
        commits: [
          {
            sha: "abcdef0123456789",
            html_url: "https://github.com/orlek/repo-0001/commit/abcdef0",
            commit: { message: "Fix the schedule\n\nLonger body", author: { name: "Orlek", date: "2026-12-10T10:00:00Z" } },
          },
        ],
        issues,
        pulls: [
          { number: 7, title: "Merged one", html_url: "u7", created_at: "2026-12-01T00:00:00Z", state: "closed", merged_at: "2026-12-02T00:00:00Z", head: { ref: "feat" }, base: { ref: "main" }, user: { login: "riri" } },
          { number: 8, title: "Needs eyes", html_url: "u8", created_at: "2026-12-03T00:00:00Z", state: "open", requested_reviewers: [{}, {}], head: { ref: "fix" }, base: { ref: "main" }, user: { login: "orlek" } },
        ],
        languages: { TypeScript: 7500, Rust: 2500 },
      },
    ];
    await openPage();
    await cardOf("orlek/repo-0001").getByRole("button", { name: "Open orlek/repo-0001" }).click();
    await page.getByRole("heading", { name: "orlek/repo-0001" }).waitFor();
  }

  it("shows the tiles, size, language mix and commits", async () => {
    await openDetail();
    await page.getByText("Detail sample").waitFor();
    await page.getByRole("cell", { name: "abcdef0" }).waitFor();
    expect(await page.getByRole("cell", { name: "Fix the schedule" }).count()).toBe(1);
    const tile = (label: string) => page.getByText(label, { exact: true }).locator("..").textContent();
    expect(await tile("Open issues")).toBe("Open issues45");
    expect(await tile("Watchers")).toBe("Watchers9");
    expect(await tile("License")).toBe("License—");
    await page.getByText("main · 2.0 MB").waitFor();
    expect(await page.getByRole("list", { name: "Languages" }).locator("li").allTextContents()).toEqual(["TypeScript 75.0%", "Rust 25.0%"]);
    const paths = gh.requests.map((r) => r.path);
    expect(paths).toEqual(
      expect.arrayContaining([
        "/repos/orlek/repo-0001/commits?per_page=20",
        "/repos/orlek/repo-0001/issues?state=open&per_page=50",
        "/repos/orlek/repo-0001/pulls?state=all&per_page=30&sort=updated&direction=desc",
        "/repos/orlek/repo-0001/languages",
      ]),
    );
  });

  it("issues: 45 of 50 after the pull requests, badges, and a label filter that toggles", async () => {
    await openDetail();
    await page.getByRole("tab", { name: "Issues (45)" }).click();
    const list = page.getByRole("list", { name: "Open issues" });
    await expect.poll(() => list.locator("li").count()).toBe(45);
    const stale = list.locator("li").filter({ hasText: "Issue 1" }).first();
    expect(await stale.textContent()).toMatch(/stale 40d/);
    expect(await stale.textContent()).toContain("3 replies");
    expect(await list.locator("li").filter({ hasText: "#102" }).getByText("unassigned").count()).toBe(0);
    const chips = page.getByRole("group", { name: "Label filter" }).getByRole("button");
    expect(await chips.allTextContents()).toEqual(["All (45)", "bug 20", "docs 25"]);
    await chips.filter({ hasText: "bug" }).click();
    await expect.poll(() => list.locator("li").count()).toBe(20);
    await chips.filter({ hasText: "bug" }).click();
    await expect.poll(() => list.locator("li").count()).toBe(45);
  });

  it("pull requests show their state and pending reviews; Back returns to the grid", async () => {
    await openDetail();
    await page.getByRole("tab", { name: "Pull requests (2)" }).click();
    const list = page.getByRole("list", { name: "Pull requests" });
    const merged = list.locator("li").filter({ hasText: "Merged one" });
    expect(await merged.textContent()).toContain("merged");
    expect(await merged.textContent()).toContain("feat → main");
    expect(await list.locator("li").filter({ hasText: "Needs eyes" }).textContent()).toContain("2 reviews pending");
    await page.getByRole("button", { name: "Back" }).click();
    await cards().first().waitFor();
  });

  it("a failed detail load shows the failure and empty lists", async () => {
    gh.failures.set("/repos/orlek/repo-0001/issues", { status: 500, body: "boom" });
    await openDetail();
    await toast("Error: GitHub 500: boom").waitFor();
    await page.getByText("No commits").waitFor();
  });
});
