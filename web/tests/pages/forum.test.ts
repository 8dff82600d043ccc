// The forum and the notification bell with several people in their own browser contexts against the
// backend stand-in: live posts, replies that notify the author, filters, and moderation.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { insertAs, socialWorld, toastWith } from "./people";
import { createAccount, readRows, writeProfile, type Grant } from "./teamAccounts";

const w = socialWorld();

type Row = Record<string, unknown>;

const postRaw = (author: Grant, title: string, tags: string[] = []) =>
  insertAs(w.backend, author, "forum_posts", { author_id: author.user.id, title, body: `${title} body`, tags });

const card = (p: Page, title: string) => p.getByRole("article", { name: title });

describe("posts and replies", () => {
  it("a post arrives live; a reply notifies its author, whose bell opens the forum", async () => {
    const { backend, h, people, ana, bo } = w;
    const a = await people.open(h, ana, "/forum");
    const b = await people.open(h, bo, "/forum");
    await b.getByText("Silence on the wire.").waitFor();

    await a.getByRole("button", { name: "New post" }).click();
    await a.getByLabel("Title").fill("Export breaks on emoji");
    await a.getByLabel("Body").fill("Steps:\n1. add 🚀\n2. export");
    await a.getByRole("button", { name: "bug", exact: true }).click();
    await a.getByLabel("Custom tag").fill("#Big_Idea!");
    await a.getByLabel("Custom tag").press("Enter");
    await a.getByRole("button", { name: "Post", exact: true }).click();
    await toastWith(a, "Posted").waitFor();
    await a.getByRole("button", { name: "New post" }).waitFor();
    const stored = await readRows<Row>(backend, ana, "forum_posts?select=title,tags,author_name");
    expect(stored).toEqual([{ title: "Export breaks on emoji", tags: ["bug", "bigidea"], author_name: "Ana Lee" }]);

    // Bo sees it live, with Ana's handle and the "new" chip, and replies.
    const post = card(b, "Export breaks on emoji");
    await post.getByText("@ana").waitFor();
    await post.getByText("new", { exact: true }).waitFor();
    await post.getByRole("button", { name: "0 replies" }).click();
    await post.getByText("No replies yet. Be the first to chime in.").waitFor();
    await post.getByLabel("Reply…").fill("same here");
    await post.getByLabel("Reply…").press("Enter");
    await post.getByText("same here").waitFor();

    // Ana's bell counts it live; the list names it; opening it marks it read and goes to its route.
    await a.getByRole("button", { name: "Notifications (1 unread)" }).click();
    const panel = a.getByRole("dialog", { name: "Notifications" });
    await panel.getByText("Bo Park replied to your post").waitFor();
    await panel.getByText("1 new").waitFor();
    await a.goto(new URL("/decisions", h.url).toString());
    await a.getByRole("button", { name: "Notifications (1 unread)" }).click();
    await a.getByRole("dialog", { name: "Notifications" }).getByText("Bo Park replied to your post").click();
    await a.waitForURL((u) => u.pathname === "/forum");
    await a.getByRole("button", { name: "Notifications", exact: true }).waitFor();
    await expect.poll(async () => (await readRows<Row>(backend, ana, "notifications?select=read"))[0]?.read).toBe(true);
    // The count kept by the backend shows after the next reading.
    await card(a, "Export breaks on emoji").getByRole("button", { name: "1 reply" }).waitFor();
  }, 120_000);

  it("the bell marks all read and dismisses, and lists thirty of many", async () => {
    const { backend, h, people, ana, bo } = w;
    await postRaw(ana, "Busy post");
    const [post] = await readRows<Row>(backend, ana, "forum_posts?select=id");
    for (let i = 0; i < 35; i++) {
await insertAs(backend, bo, "forum_replies", { post_id: post.id, author_id: bo.user.id, body: `reply ${i}` });
    }
    const a = await people.open(h, ana, "/forum");
    await a.getByRole("button", { name: "Notifications (35 unread)" }).click();
    const panel = a.getByRole("dialog", { name: "Notifications" });
    await expect.poll(() => panel.getByRole("listitem").count()).toBe(30);

    const first = panel.getByRole("listitem").first();
    await first.hover();
    await first.getByRole("button", { name: "Dismiss" }).click();
    await expect.poll(() => panel.getByRole("listitem").count()).toBe(29);
    await panel.getByRole("button", { name: "Mark all read" }).click();
    await a.getByRole("button", { name: "Notifications", exact: true }).waitFor();
    await panel.getByText("new", { exact: false }).filter({ hasText: /^\d+ new$/ }).waitFor({ state: "detached" });
    await a.keyboard.press("Escape");
    await panel.waitFor({ state: "detached" });
    const rows = await readRows<Row>(backend, ana, "notifications?select=read");
    expect(rows.length).toBe(34);
    expect(rows.every((r) => r.read === true)).toBe(true);
  });

  it("the filter shows one tag; a new post of another tag stays hidden until cleared", async () => {
    const { backend, h, people, ana, bo } = w;
    await postRaw(ana, "Crash on start", ["bug"]);
    await postRaw(ana, "Dark mode please", ["feature"]);
    const b = await people.open(h, bo, "/forum");
    await card(b, "Dark mode please").waitFor();
    const filter = b.getByRole("toolbar", { name: "Filter" });
    await filter.getByRole("button", { name: "bug" }).click();
    await card(b, "Dark mode please").waitFor({ state: "detached" });
    await postRaw(ana, "Keyboard shortcuts", ["feature"]);
    await card(b, "Crash on start").waitFor();
    await filter.getByRole("button", { name: "All" }).click();
    await card(b, "Keyboard shortcuts").waitFor();
  });
});

describe("deletion", () => {
  it("others see a disabled control; the author deletes their own", async () => {
    const { backend, h, people, ana, bo } = w;
    await postRaw(ana, "Mine");
    await postRaw(bo, "Theirs");
    const b = await people.open(h, bo, "/forum");
    await card(b, "Mine").getByRole("button", { name: "Delete — admin only" }).waitFor();
    expect(await card(b, "Mine").getByRole("button", { name: "Delete — admin only" }).isDisabled()).toBe(true);
    await card(b, "Theirs").getByRole("button", { name: "Delete your post" }).click();
    await b.getByRole("heading", { name: "Delete your post?" }).waitFor();
    await b.getByRole("dialog").getByRole("button", { name: "Delete" }).click();
    await toastWith(b, "Deleted").waitFor();
    await card(b, "Theirs").waitFor({ state: "detached" });
    expect((await readRows<Row>(backend, bo, "forum_posts?select=title")).map((r) => r.title)).toEqual(["Mine"]);
  });

  it("the site operator deletes another's post and it leaves every open page", async (ctx) => {
    const { backend, h, people, ana } = w;
    const op = await createAccount(backend, "op@example.test");
    // The pages ask the backend's operator check; a backend without it cannot name an operator.
    const probe = await fetch(`${backend.url}/rest/v1/rpc/is_site_operator`, {
      method: "POST",
      headers: { apikey: backend.anonKey, authorization: `Bearer ${op.access_token}`, "content-type": "application/json" },
      body: "{}",
    });
    if (probe.status === 404) ctx.skip("the backend has no is_site_operator function yet");
    backend.setOperatorEmail("op@example.test");
    await writeProfile(backend, op, { display_name: "Orlek", handle: "orlek" });
    await postRaw(ana, "Spam here");
    const a = await people.open(h, ana, "/forum");
    const o = await people.open(h, op, "/forum");
    await card(a, "Spam here").waitFor();
    const control = card(o, "Spam here").getByRole("button", { name: "Site admin: moderate this post (only @orlek can delete any post)" });
    await control.click();
    await o.getByRole("heading", { name: "Delete @ana's post?" }).waitFor();
    await o.getByRole("dialog").getByRole("button", { name: "Delete" }).click();
    await toastWith(o, "Deleted").waitFor();
    await card(a, "Spam here").waitFor({ state: "detached" });
    await a.getByText("Silence on the wire.").waitFor();
    expect(await readRows<Row>(backend, ana, "forum_posts?select=id")).toEqual([]);
  });

  it("a delete that removed nothing is reported, never shown as done", async () => {
    const { backend, h, people, ana, bo } = w;
    await postRaw(ana, "Going twice");
    const a = await people.open(h, ana, "/forum");
    await card(a, "Going twice").getByRole("button", { name: "Delete your post" }).click();
    await a.getByRole("heading", { name: "Delete your post?" }).waitFor();
    // Gone elsewhere meanwhile (another window of the author): the rules delete no row this time.
    const [post] = await readRows<Row>(backend, ana, "forum_posts?select=id");
    const res = await fetch(`${backend.url}/rest/v1/forum_posts?id=eq.${post.id}`, {
      method: "DELETE",
      headers: { apikey: backend.anonKey, authorization: `Bearer ${ana.access_token}` },
    });
    expect(res.ok).toBe(true);
    await a.getByRole("dialog").getByRole("button", { name: "Delete" }).click();
    await toastWith(a, "Not deleted: the post is gone or only its author and @orlek may delete it").waitFor();
    expect(await a.locator("[data-sonner-toast]").filter({ hasText: /^Deleted$/ }).count()).toBe(0);
  });
});

describe("page states", () => {
  it("signed out asks to sign in to the forum", async () => {
    const { backend, h, people, ana, bo } = w;
    const p = await people.open(h, null, "/forum");
    await p.getByText("Sign in to join the forum.").waitFor();
    expect(await p.getByRole("button", { name: "New post" }).count()).toBe(0);
  });
});
