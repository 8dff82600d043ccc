// The GitHub REST API called from the page with the stored token.
import { serviceUrl } from "@/lib/bridge";
import { errorText } from "@/lib/errors";
import { GITHUB_API, GithubError, githubUrl, replyFailure } from "./logic";

export function githubBase(): string {
  return serviceUrl("github") ?? GITHUB_API;
}

/** One GET; a reply that is not a success fails with "GitHub {status}: {body}". */
export async function githubGet<T>(token: string, path: string): Promise<T> {
  let res: Response;
  let body: string;
  try {
    res = await fetch(githubUrl(githubBase(), path), {
      headers: {
        Accept: "application/vnd.github+json",
        Authorization: `Bearer ${token}`,
        "X-GitHub-Api-Version": "2022-11-28",
      },
    });
    body = await res.text();
  } catch (e) {
    throw new GithubError(`GitHub could not be reached — check your connection (${errorText(e)})`);
  }
  if (!res.ok) {
    throw replyFailure(res.status, body, res.headers.get("x-ratelimit-remaining"), res.headers.get("x-ratelimit-reset"));
  }
  try {
    return JSON.parse(body) as T;
  } catch {
    throw new GithubError(`GitHub ${res.status}: the reply is not JSON`);
  }
}

/** A list reply, or an empty list when GitHub answered something else. */
export async function githubList<T>(token: string, path: string): Promise<T[]> {
  const v = await githubGet<unknown>(token, path);
  return Array.isArray(v) ? (v as T[]) : [];
}
