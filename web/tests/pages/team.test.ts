// The Organizations page with two people in two browser windows against the backend stand-in: the
// access rules of the real migrations decide every refusal, the chat arrives live.
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { chromium, type Browser as Chromium, type BrowserContext, type Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startBackend, useBackend, type Backend } from "./backend";
import { startHarness, type Harness } from "./support";
import { createAccount, PASSWORD, putSession, readRows, writeProfile, type Grant } from "./teamAccounts";

const chromiumOptions = JSON.parse(readFileSync(new URL("../chromium.json", import.meta.url), "utf8"));

let backend: Backend;
let h: Harness;
let browser: Chromium;
let contexts: BrowserContext[] = [];

beforeAll(async () => {
  backend = await startBackend();
  h = await startHarness({ backendUrl: backend.url });
  browser = await chromium.launch({ executablePath: chromiumOptions.executablePath, args: chromiumOptions.args, headless: true });
});

afterAll(async () => {
  await browser?.close();
  await h?.stop();
  await backend?.stop();
});

beforeEach(async () => {
  await Promise.all(contexts.map((c) => c.close()));
  contexts = [];
  await backend.reset();
  await h.invoke("db_reset");
  await useBackend(h, backend);
  // Past the first run: the profile is complete and this data folder's reset marker is current.
  await h.invoke("setting_set", { key: "profile_complete", value: "1" });
});

interface Person {
  page: Page;
  grant: Grant;
  open(): Promise<void>;
  toast(text: string): ReturnType<Page["locator"]>;
}

/** A person with their own window (own page-local storage, so their own session), signed in. */
async function person(email: string): Promise<Person> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, locale: "en-US" });
  contexts.push(context);
  await context.addInitScript(() => localStorage.setItem("vantoro:data_reset_version", "0.1.2"));
  const page = await context.newPage();
  const grant = await createAccount(backend, email);
  await page.goto(h.url);
  await putSession(page, grant);
  return {
    page,
    grant,
    async open() {
      await page.goto(new URL("/team", h.url).toString());
      await page.getByRole("heading", { name: "Organizations" }).waitFor();
    },
    toast: (text) => page.locator("[data-sonner-toast]").filter({ hasText: text }).first(),
  };
}

async function createTeam(p: Person, name: string, visibility: "Public" | "Private" = "Private") {
  await p.open();
  await p.page.getByRole("tab", { name: "Create" }).click();
  await p.page.getByLabel("Organization name").fill(name);
  await p.page.getByRole("radio", { name: new RegExp(visibility) }).click();
  await p.page.getByRole("button", { name: "Create organization" }).click();
  await p.toast("Organization created").waitFor();
  await p.page.getByTestId("own-role").filter({ hasText: "Owner" }).waitFor();
}

async function generateCode(p: Person, visibility: "Public" | "Private"): Promise<string> {
  await p.page.getByRole("tab", { name: "Join codes" }).click();
  const before = await p.page.getByTestId("join-code").count();
  await p.page.getByRole("radio", { name: new RegExp(visibility) }).click();
  await p.page.getByRole("button", { name: "Generate" }).click();
  await p.toast(visibility === "Public" ? "Public code — anyone who enters it joins instantly" : "Private code — joiners will need your approval").waitFor();
  await expect.poll(() => p.page.getByTestId("join-code").count()).toBe(before + 1);
  const text = await p.page.getByTestId("join-code").first().locator(".font-mono").innerText();
  expect(text).toMatch(/^[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}$/);
  return text;
}

async function enterCode(p: Person, code: string) {
  const field = p.page.getByLabel("Organization code");
  await field.fill(code);
  await field.press("Enter");
}

/** An owner with a team and a second person who joined it by a public code. */
async function teamOfTwo(name = "Acme") {
  const owner = await person("owner@example.test");
  await createTeam(owner, name);
  const code = await generateCode(owner, "Public");
  const member = await person("member@example.test");
  await member.open();
  await enterCode(member, code);
  await member.toast(`Joined ${name}`).waitFor();
  await member.page.getByTestId("own-role").filter({ hasText: "member" }).waitFor();
  const teamId = (await readRows<{ id: string }>(backend, owner.grant, "teams?select=id"))[0].id;
  return { owner, member, code, teamId };
}

describe("states of the page", () => {
  it("says offline without a backend and asks to sign in without a session", async () => {
    const context = await browser.newContext();
    contexts.push(context);
    await context.addInitScript(() => localStorage.setItem("vantoro:data_reset_version", "0.1.2"));
    const page = await context.newPage();
    await page.goto(new URL("/team", h.url).toString());
    await page.getByText("Sign in to use Organizations.").waitFor();

    await h.invoke("setting_set", { key: "backend_supabase_anon_key", value: "" });
    await page.reload();
    await page.getByText("Offline — reconnecting…").waitFor();
    expect(await page.getByRole("tab", { name: "Chat" }).count()).toBe(0);
  });
});

describe("organizations", () => {
  it("creates a team: a blank name is refused, the owner row is stored by the backend", async () => {
    const owner = await person("owner@example.test");
    await owner.open();
    await owner.page.getByRole("tab", { name: "Create" }).click();
    await owner.page.getByRole("button", { name: "Create organization" }).click();
    await owner.toast("Name your organization").waitFor();

    await createTeam(owner, "  Orlek & Co.  ");
    await owner.page.getByRole("navigation", { name: "Your orgs" }).getByText("Orlek & Co.").waitFor();
    for (const tab of ["Chat", "Brief", "Workspace", "People (1)", "Join codes", "Requests", "Settings"]) {
      await owner.page.getByRole("tab", { name: tab, exact: true }).waitFor();
    }
    const teams = await readRows(backend, owner.grant, "teams?select=name,visibility,owner_id");
    expect(teams).toEqual([{ name: "Orlek & Co.", visibility: "private", owner_id: owner.grant.user.id }]);
    const members = await readRows(backend, owner.grant, "team_members?select=role,status,email");
    expect(members).toEqual([{ role: "owner", status: "accepted", email: "owner@example.test" }]);
  });

  it("joins by a public code typed in lower case; a code without dashes or revoked is invalid", { timeout: 120_000 }, async () => {
    const owner = await person("owner@example.test");
    await createTeam(owner, "Acme");
    const code = await generateCode(owner, "Public");
    const other = await generateCode(owner, "Public");
    await owner.page.getByTestId("join-code").filter({ hasText: other }).getByRole("button", { name: "Revoke" }).click();
    await owner.page.getByRole("button", { name: "Revoke" }).last().click();
    await owner.toast("Revoked").waitFor();
    await owner.page.getByTestId("join-code").filter({ hasText: other }).getByText("public · revoked").waitFor();

    const member = await person("member@example.test");
    await member.open();
    for (const wrong of [code.replaceAll("-", ""), other]) {
      await enterCode(member, wrong);
      await member.toast("Code invalid or expired").waitFor();
      await member.page.locator("[data-sonner-toast]").first().waitFor({ state: "detached", timeout: 10_000 }).catch(() => undefined);
    }
    await enterCode(member, ` ${code.toLowerCase()} `);
    await member.toast("Joined Acme").waitFor();
    await member.page.getByTestId("own-role").filter({ hasText: "member" }).waitFor();
    // A member sees the content tabs and People, but no codes, requests or settings.
    await member.page.getByRole("tab", { name: "People (2)" }).waitFor();
    for (const hidden of ["Join codes", "Requests", "Settings"]) {
      expect(await member.page.getByRole("tab", { name: hidden }).count()).toBe(0);
    }
    const rows = await readRows(backend, owner.grant, "team_members?select=email,role&order=created_at");
    expect(rows).toEqual([
      { email: "owner@example.test", role: "owner" },
      { email: "member@example.test", role: "member" },
    ]);
  });

  it("a private code files a request once; the owner approves and the member gets in", { timeout: 120_000 }, async () => {
    const owner = await person("owner@example.test");
    await createTeam(owner, "Acme");
    const code = await generateCode(owner, "Private");
    const member = await person("member@example.test");
    await member.open();
    await enterCode(member, code);
    await member.toast("Request sent to Acme").waitFor();
    await enterCode(member, code);
    await member.toast("Request already pending for Acme").waitFor();

    await owner.page.getByRole("tab", { name: "Requests" }).click();
    const request = owner.page.getByTestId("join-request");
    await request.getByText("member@example.test").waitFor();
    await request.getByText(/no handle · requested/).waitFor();
    await request.getByRole("button", { name: "Approve" }).click();
    await owner.toast("Approved").waitFor();
    await owner.page.getByText("No pending requests.").waitFor();
    await owner.page.getByRole("tab", { name: "People (2)" }).waitFor();

    await member.open();
    await member.page.getByTestId("own-role").filter({ hasText: "member" }).waitFor();
    const requests = await readRows(backend, member.grant, "team_join_requests?select=status");
    expect(requests).toEqual([{ status: "approved" }]);
  });
});

describe("the site operator", () => {
  it("sees every organization, members only their own", { timeout: 120_000 }, async () => {
    const owner = await person("owner@example.test");
    await createTeam(owner, "Acme");
    const op = await person("op@example.test");
    backend.setOperatorEmail("op@example.test");
    await writeProfile(backend, op.grant, { display_name: "Orlek", handle: "orlek" });
    await op.open();
    await op.page.getByRole("navigation", { name: "Your orgs" }).getByText("Acme").waitFor();
    // Anyone else sees only their own teams: none here.
    const other = await person("other@example.test");
    await other.open();
    await other.page.getByRole("tab", { name: "Create" }).waitFor();
    expect(await other.page.getByText("Acme").count()).toBe(0);
  });
});

describe("briefs and workspace", () => {
  it("admins post and pin briefs; members publish with bounded attachments and delete only their own", { timeout: 180_000 }, async () => {
    const { owner, member } = await teamOfTwo();
    await owner.open();
    await owner.page.getByRole("tab", { name: "Brief" }).click();
    await owner.page.getByRole("button", { name: "New brief" }).click();
    await owner.page.getByRole("tab", { name: "week" }).click();
    await owner.page.getByPlaceholder("What's the focus for this week?").fill("Ship onboarding");
    await owner.page.getByLabel("Pin to top").check();
    await owner.page.getByRole("button", { name: "Post brief" }).click();
    await owner.toast("Brief posted").waitFor();

    await member.page.getByRole("tab", { name: "Brief" }).click();
    const brief = member.page.getByTestId("brief").filter({ hasText: "Ship onboarding" });
    await brief.getByText(/week · .* · owner@example.test/).waitFor();
    await brief.hover();
    expect(await member.page.getByRole("button", { name: /New brief|Unpin|Delete/ }).count()).toBe(0);

    await member.page.getByRole("tab", { name: "Workspace" }).click();
    await member.page.getByText("Nothing published yet. Share some code or findings.").waitFor();
    await member.page.getByRole("button", { name: "New entry" }).click();
    await member.page.getByRole("tab", { name: "Code" }).click();
    await member.page.getByPlaceholder("Title").fill("Retry helper");
    await member.page.getByLabel("Language").fill("PY");
    await member.page.getByLabel("Body", { exact: true }).fill("def retry(): pass");
    const picker = member.page.getByLabel("Attachment file");
    const file = (name: string, size: number) => ({ name, mimeType: "application/octet-stream", buffer: Buffer.alloc(size, 1) });
    await picker.setInputFiles(file("big.bin", 1_572_865));
    await member.toast("Max 1.5 MB per file").waitFor();
    for (const name of ["a.bin", "b.bin", "c.bin"]) await picker.setInputFiles(file(name, 1_572_864));
    await member.page.getByText("Attachments (3/8)").waitFor();
    await member.page.getByRole("button", { name: "Publish" }).click();
    await member.toast("Attachments too large (max 4 MB total)").waitFor();
    await member.page.getByRole("button", { name: "Remove c.bin" }).click();
    await member.page.getByRole("button", { name: "Publish" }).click();
    await member.toast("Published").waitFor();
    const stored = await readRows<{ language: string; attachments: { name: string; size: number }[] }>(backend, member.grant, "team_works?select=language,attachments");
    expect(stored.map((w) => [w.language, w.attachments.map((a) => [a.name, a.size])])).toEqual([["py", [["a.bin", 1_572_864], ["b.bin", 1_572_864]]]]);

    // The owner's own entry: the member may not delete it; the owner may delete the member's.
    await owner.page.getByRole("tab", { name: "Workspace" }).click();
    await owner.page.getByRole("button", { name: "New entry" }).click();
    await owner.page.getByPlaceholder("Title").fill("Churn finding");
    await owner.page.getByRole("button", { name: "Publish" }).click();
    await owner.toast("Published").waitFor();
    await member.page.getByRole("tab", { name: "Brief" }).click();
    await member.page.getByRole("tab", { name: "Workspace" }).click();
    const theirs = member.page.getByTestId("work").filter({ hasText: "Churn finding" });
    await theirs.hover();
    expect(await theirs.getByRole("button", { name: "Delete" }).count()).toBe(0);
    const mine = owner.page.getByTestId("work").filter({ hasText: "Retry helper" });
    await mine.hover();
    await mine.getByRole("button", { name: "Delete" }).click();
    await owner.page.getByRole("dialog", { name: 'Delete "Retry helper"?' }).getByRole("button", { name: "Delete" }).click();
    await owner.toast("Deleted").waitFor();
    expect(await readRows(backend, member.grant, "team_works?select=title")).toEqual([{ title: "Churn finding" }]);
  });
});

describe("chat", () => {
  it("a message reaches the other person live with its author's name; a refused send keeps the text", { timeout: 120_000 }, async () => {
    const { owner, member } = await teamOfTwo();
    await owner.open();
    await owner.page.getByText("Say hi to your team.").waitFor();
    await member.page.getByText("Say hi to your team.").waitFor();

    const composer = owner.page.getByLabel("Message", { exact: true });
    await composer.fill("   ");
    expect(await owner.page.getByRole("button", { name: "Send" }).isDisabled()).toBe(true);
    await composer.fill("Ship it today\nafter review");
    await composer.press("Enter");
    await expect.poll(() => composer.inputValue()).toBe("");

    const arrived = member.page.getByTestId("chat-message").filter({ hasText: "Ship it today" });
    await arrived.waitFor();
    expect(await arrived.innerText()).toContain("owner@example.test");
    expect(await arrived.locator("p").innerText()).toBe("Ship it today\nafter review");
    // Shown once on the sender's side although the insert's answer and the feed both bring it.
    await owner.page.getByTestId("chat-message").filter({ hasText: "Ship it today" }).waitFor();
    expect(await owner.page.getByTestId("chat-message").count()).toBe(1);

    // The owner removes the member; the member's next message is refused and stays in the field.
    await owner.page.getByRole("tab", { name: /People/ }).click();
    const row = owner.page.getByTestId("member").filter({ hasText: "member@example.test" });
    await row.hover();
    await row.getByRole("button", { name: "Remove" }).click();
    await owner.page.getByRole("dialog").getByRole("button", { name: "Remove" }).click();
    await owner.toast("Member removed").waitFor();

    const theirs = member.page.getByLabel("Message", { exact: true });
    await theirs.fill("Still here?");
    await theirs.press("Enter");
    await member.toast("row-level security").waitFor();
    await expect.poll(() => theirs.inputValue()).toBe("Still here?");
    expect(await readRows(backend, owner.grant, "team_messages?select=body")).toEqual([{ body: "Ship it today\nafter review" }]);
  });
});

describe("refusals by the access rules", () => {
  // An admin's Join codes tab stays open while the owner takes the role away: the backend refuses.
  const cases: { action: string; run: (p: Page) => Promise<void>; text: string }[] = [
    {
      action: "generating a code",
      run: (p) => p.getByRole("button", { name: "Generate" }).click(),
      text: "row-level security",
    },
    {
      action: "revoking a code",
      run: async (p) => {
        await p.getByTestId("join-code").first().getByRole("button", { name: "Revoke" }).click();
        await p.getByRole("dialog").getByRole("button", { name: "Revoke" }).click();
      },
      text: "Only owners and admins can manage join codes",
    },
    {
      action: "switching a code's visibility",
      run: (p) => p.getByTestId("join-code").first().getByRole("button", { name: "Set private" }).click(),
      text: "Only owners and admins can manage join codes",
    },
  ];

  it("a member who may no longer manage codes is refused each change, and nothing changes", { timeout: 180_000 }, async () => {
    const { owner, member, teamId } = await teamOfTwo();
    const memberRow = (await readRows<{ id: string }>(backend, owner.grant, `team_members?select=id&user_id=eq.${member.grant.user.id}`))[0];
    const setRole = async (role: string) => {
      const res = await fetch(`${backend.url}/rest/v1/team_members?id=eq.${memberRow.id}`, {
        method: "PATCH",
        headers: { apikey: backend.anonKey, authorization: `Bearer ${owner.grant.access_token}`, "content-type": "application/json" },
        body: JSON.stringify({ role }),
      });
      expect(res.ok).toBe(true);
    };
    for (const { action, run, text } of cases) {
      await setRole("admin");
      // A fresh page, so the codes on screen are those read while still an admin.
      await member.open();
      await member.page.getByRole("tab", { name: "Join codes" }).click();
      await member.page.getByTestId("join-code").first().waitFor();
      await setRole("member");

      // The same refusal text twice in a row: the earlier toast must be gone to see the new one.
      await member.toast(text).waitFor({ state: "detached", timeout: 15_000 });
      await run(member.page);
      await member.toast(text).waitFor();
      const codes = await readRows(backend, owner.grant, `team_join_codes?select=revoked,visibility&team_id=eq.${teamId}`);
      expect(codes, action).toEqual([{ revoked: false, visibility: "public" }]);
      // A refused confirmation stays open for another try; close it.
      await member.page.keyboard.press("Escape");
    }
  });
});

/** Counts a team's rows in every table of the stand-in's database, as the database itself sees them. */
function rowsOfTeam(teamId: string): Record<string, number> {
  const list = spawnSync("psql", ["-X", "-At", "-d", "postgres", "-c", "select datname from pg_database where datname like 'vantoro_pages_%'"], { encoding: "utf8" });
  const databases = list.stdout.split("\n").filter(Boolean);
  const tables = ["teams", "team_members", "team_join_codes", "team_join_requests", "team_messages", "team_briefs", "team_works"];
  const counts: Record<string, number> = Object.fromEntries(tables.map((t) => [t, 0]));
  for (const database of databases) {
    const sql = tables.map((t) => `select '${t}', count(*) from public.${t} where ${t === "teams" ? "id" : "team_id"} = :'team'::uuid`).join(" union all ");
    const r = spawnSync("psql", ["-X", "-At", "-F", " ", "-v", `team=${teamId}`, "-d", database], { input: sql + ";", encoding: "utf8" });
    if (r.status !== 0) throw new Error(r.stderr);
    for (const line of r.stdout.split("\n").filter(Boolean)) {
      const [table, n] = line.split(" ");
      counts[table] += Number(n);
    }
  }
  return counts;
}

describe("deleting an organization", () => {
  // The longest flow: two people, every kind of row, three deletion attempts; room on a busy machine.
  it("needs the exact name and the password, then removes everything of the team", { timeout: 180_000 }, async () => {
    const { owner, member, teamId } = await teamOfTwo();
    await generateCode(owner, "Private");
    await owner.page.getByRole("tab", { name: "Chat" }).click();
    await owner.page.getByLabel("Message", { exact: true }).fill("hello");
    await owner.page.getByLabel("Message", { exact: true }).press("Enter");
    await member.page.getByTestId("chat-message").filter({ hasText: "hello" }).waitFor();
    await owner.page.getByRole("tab", { name: "Brief" }).click();
    await owner.page.getByRole("button", { name: "New brief" }).click();
    await owner.page.getByLabel("Title").fill("Launch week");
    await owner.page.getByRole("button", { name: "Post brief" }).click();
    await owner.toast("Brief posted").waitFor();
    expect(rowsOfTeam(teamId)).toMatchObject({ teams: 1, team_members: 2, team_join_codes: 2, team_messages: 1, team_briefs: 1 });

    await owner.page.getByRole("tab", { name: "Settings" }).click();
    await owner.page.getByRole("button", { name: "Delete organization" }).click();
    const dialog = owner.page.getByRole("dialog", { name: "Delete organization" });
    const confirm = dialog.getByRole("button", { name: "Delete forever" });
    await dialog.getByLabel("Team name").fill("acme");
    await dialog.getByLabel("Password").fill(PASSWORD);
    expect(await confirm.isDisabled()).toBe(true);
    await dialog.getByLabel("Team name").fill("Acme");
    await dialog.getByLabel("Password").fill("wrong-password1");
    await confirm.click();
    await owner.toast("Password incorrect").waitFor();
    expect(rowsOfTeam(teamId).teams).toBe(1);

    await dialog.getByLabel("Password").fill(PASSWORD);
    await confirm.click();
    await owner.toast("Organization deleted").waitFor();
    await owner.page.getByRole("tab", { name: "Join with code" }).waitFor();

    await member.page.getByRole("button", { name: "Refresh" }).click();
    await member.page.getByRole("tab", { name: "Join with code" }).waitFor();
    expect(await readRows(backend, member.grant, "team_members?select=id")).toEqual([]);
    expect(rowsOfTeam(teamId)).toEqual({
      teams: 0,
      team_members: 0,
      team_join_codes: 0,
      team_join_requests: 0,
      team_messages: 0,
      team_briefs: 0,
      team_works: 0,
    });
  });
});
