// Direct messages between two people in two browser contexts against the backend stand-in: live
// delivery, unread counts, reading marks, the refusals of the access rules, and the page states.
import { describe, expect, it } from "vitest";
import { insertAs, socialWorld, toastWith } from "./people";
import { createAccount, readRows, writeProfile, type Grant } from "./teamAccounts";

const w = socialWorld();

type Row = Record<string, unknown>;
const dms = (g: Grant) => readRows<Row>(w.backend, g, "direct_messages?select=*&order=created_at.asc");

/** Sends as the account straight to the backend (seeding, or filling the sending limit). */
const sendRaw = (from: Grant, to: Grant, body: string) =>
  insertAs(w.backend, from, "direct_messages", { sender_id: from.user.id, recipient_id: to.user.id, body });

describe("two people", () => {
  it("a message reaches the other live with its unread count; opening it marks it read", async () => {
    const { backend, h, people, ana, bo } = w;
    const a = await people.open(h, ana, `/messages?user=${bo.user.id}`);
    const b = await people.open(h, bo, "/messages");
    await a.getByRole("heading", { name: "Bo Park" }).waitFor();
    await a.getByText("@bo").waitFor();
    await a.getByText("Say hi — your messages are private.").waitFor();
    await b.getByText("No conversations.").waitFor();

    await a.getByLabel("Write a private message…").fill("hello bo\nsecond line");
    await a.getByLabel("Write a private message…").press("Enter");
    await a.getByTestId("own-message").filter({ hasText: "hello bo" }).waitFor();
    expect(await a.getByLabel("Write a private message…").inputValue()).toBe("");

    // Bo's list picks it up live: the entry with its counter, and the bell.
    const entry = b.getByRole("complementary", { name: "Conversations" }).getByRole("button", { name: /Ana Lee/ });
    await entry.getByTestId("unread-count").filter({ hasText: "1" }).waitFor();
    await b.getByRole("button", { name: "Notifications (1 unread)" }).waitFor();

    await entry.click();
    await b.getByTestId("their-message").filter({ hasText: "second line" }).waitFor();
    await expect.poll(async () => (await dms(bo))[0]?.read_at).not.toBeNull();
    expect(new URL(b.url()).searchParams.get("user")).toBe(ana.user.id);

    // The answer arrives live in Ana's open conversation; her list shows it as the last message.
    await b.getByLabel("Write a private message…").fill("hi ana");
    await b.getByRole("button", { name: "Send" }).click();
    await a.getByTestId("their-message").filter({ hasText: "hi ana" }).waitFor();
    await a.getByRole("complementary", { name: "Conversations" }).getByText("hi ana").waitFor();
    // Read on arrival, since the conversation is open.
    await expect.poll(async () => (await dms(ana)).find((m) => m.body === "hi ana")?.read_at).not.toBeNull();
    expect((await dms(bo)).map((m) => m.body)).toEqual(["hello bo\nsecond line", "hi ana"]);
  });

  it("a third person reads nothing of their conversation", async () => {
    const { backend, h, people, ana, bo } = w;
    await sendRaw(ana, bo, "just between us");
    const cy = await createAccount(backend, "cy@example.test");
    expect(await dms(cy)).toEqual([]);
    const c = await people.open(h, cy, `/messages?user=${ana.user.id}`);
    await c.getByRole("heading", { name: "Ana Lee" }).waitFor();
    await c.getByText("Say hi — your messages are private.").waitFor();
    await c.getByText("No conversations.").waitFor();
    expect(await c.getByText("just between us").count()).toBe(0);
  });

  it("the list searches names and handles; a search with no match says so", async () => {
    const { backend, h, people, ana, bo } = w;
    await sendRaw(bo, ana, "ping");
    const a = await people.open(h, ana, "/messages");
    const list = a.getByRole("complementary", { name: "Conversations" });
    await list.getByText("Bo Park").waitFor();
    await list.getByLabel("Search conversations").fill("BO");
    await list.getByText("Bo Park").waitFor();
    await list.getByLabel("Search conversations").fill("zed");
    await list.getByText("No conversations.").waitFor();
    await a.getByText("Pick a conversation.").waitFor();
  });
});

describe("refusals keep the typed text", () => {
  it("the recipient has turned messages off: the composer gives way to the notice", async () => {
    const { backend, h, people, ana, bo } = w;
    await sendRaw(ana, bo, "earlier");
    await writeProfile(backend, bo, { dm_enabled: false });
    const a = await people.open(h, ana, `/messages?user=${bo.user.id}`);
    await a.getByText("This user has DMs turned off.").waitFor();
    await a.getByTestId("own-message").filter({ hasText: "earlier" }).waitFor();
    expect(await a.getByLabel("Write a private message…").count()).toBe(0);
  });

  it.each([
    {
      name: "recipient turned messages off after the conversation opened",
      before: async () => {},
      after: () => writeProfile(w.backend, w.bo, { dm_enabled: false }),
      text: "This user has turned off direct messages.",
    },
    {
      name: "own messages turned off",
      before: () => writeProfile(w.backend, w.ana, { dm_enabled: false }),
      after: async () => {},
      text: "Your direct messages are turned off. Turn them back on in Settings to send.",
    },
    {
      name: "thirty messages in the last minute",
      before: async () => {},
      after: async () => {
        await Promise.all(Array.from({ length: 30 }, (_, i) => sendRaw(w.ana, w.bo, `burst ${i}`)));
      },
      text: "Too many messages — at most 30 a minute. Try again in a moment.",
    },
  ])("$name", async ({ before, after, text }) => {
    const { backend, h, people, ana, bo } = w;
    await before();
    const a = await people.open(h, ana, `/messages?user=${bo.user.id}`);
    const field = a.getByLabel("Write a private message…");
    await field.waitFor();
    await after();
    const count = (await dms(ana)).length;
    await field.fill("keep me");
    await field.press("Enter");
    await toastWith(a, text).waitFor();
    await expect.poll(() => field.inputValue()).toBe("keep me");
    expect((await dms(ana)).length).toBe(count);
  });

  it("own messages off: the warning box shows and the composer stays", async () => {
    const { backend, h, people, ana, bo } = w;
    await writeProfile(backend, ana, { dm_enabled: false });
    const a = await people.open(h, ana, `/messages?user=${bo.user.id}`);
    await a.getByText("Your DMs are turned off. Turn them back on in").waitFor();
    await a.getByLabel("Write a private message…").waitFor();
  });
});

describe("page states", () => {
  it("signed out asks to sign in; the backend switched off says offline", async () => {
    const { backend, h, people, ana, bo } = w;
    const out = await people.open(h, null, "/messages");
    await out.getByText("Sign in to use messages.").waitFor();
    await h.invoke("setting_set", { key: "backend_supabase_url", value: "" });
    const off = await people.open(h, ana, "/messages");
    await off.getByText("Offline — reconnecting…").waitFor();
    await off.getByRole("button", { name: "Notifications" }).waitFor();
    expect(await off.getByTestId("bell-count").count()).toBe(0);
  });

  it("a stand-in that stopped answering reads as offline, and the local pages still work", async () => {
    const { backend, h, people, ana, bo } = w;
    await h.invoke("setting_set", { key: "backend_supabase_url", value: backend.url.replace(/:(\d+)$/, ":9") });
    const p = await people.open(h, ana, "/messages");
    await p.getByText("Sign in to use messages.").or(p.getByText("Offline — reconnecting…")).waitFor();
    await p.goto(new URL("/decisions", h.url).toString());
    await p.getByRole("heading", { name: "Decisions" }).waitFor();
  });
});
