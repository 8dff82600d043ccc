// Team-space accounts and profiles in a real browser against the backend stand-in, whose real
// migrations decide every refusal: the sign-in step and the client's operations on a fixture page
// built from the app's modules, Privacy & handle and Team space in the settings page of the harness.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startBackend, useBackend, type Backend } from "./backend";
import { serveFixture, type FixtureServer } from "./fixtureServer";
import { openBrowser, startHarness, type Browser, type Harness } from "./support";
import { createAccount, PASSWORD, putSession, readRows, writeProfile, type Grant } from "./teamAccounts";

let backend: Backend;
let h: Harness;
let b: Browser;
let fixture: FixtureServer;
let page: Page; // the harness's own pages
let fx: Page; // the fixture: the sign-in step and window.team

beforeAll(async () => {
  backend = await startBackend();
  h = await startHarness({ backendUrl: backend.url });
  fixture = await serveFixture(h, "tests/pages/team-fixture.html");
  b = await openBrowser();
  page = b.page;
  fx = await b.context.newPage();
});

afterAll(async () => {
  await b?.close();
  await fixture?.close();
  await h?.stop();
  await backend?.stop();
});

beforeEach(async () => {
  await backend.reset();
  await backend.configure({ confirm_email: false, jwt_expiry_seconds: 3600 });
  await h.invoke("db_reset");
  await useBackend(h, backend);
  for (const [p, url] of [[page, h.url], [fx, fixture.url]] as const) {
    await p.goto(url);
    await p.evaluate(() => localStorage.clear());
  }
});

const toastIn = (p: Page, text: string) => p.locator("[data-sonner-toast]").filter({ hasText: text }).first();
const storedSession = (p: Page) => p.evaluate(() => localStorage.getItem("vantoro-auth"));

/** Runs one team-space operation in the fixture page: its value, or the failure's message. */
async function team<T = unknown>(op: string, ...args: unknown[]): Promise<{ ok?: T; err?: string }> {
  return fx.evaluate(
    async ([op, args]) => {
      const t = (window as unknown as { team: Record<string, (...a: unknown[]) => Promise<unknown>> }).team;
      try {
        return { ok: (await t[op](...args)) as never };
      } catch (e) {
        return { err: String((e as { message?: string })?.message ?? e) };
      }
    },
    [op, args] as const,
  );
}

/** A fresh fixture page (a new page context: no cached client), optionally signed in. */
async function openFixture(grant?: Grant) {
  await fx.goto(fixture.url);
  if (grant) {
    await putSession(fx, grant);
    await fx.goto(fixture.url);
  }
  await fx.getByRole("heading", { name: /Create your account|Welcome back/ }).waitFor();
}

async function fillAuth(fields: { email?: string; password?: string; confirm?: string }) {
  if (fields.email !== undefined) await fx.getByLabel("Email").fill(fields.email);
  if (fields.password !== undefined) await fx.getByLabel("Password", { exact: true }).fill(fields.password);
  if (fields.confirm !== undefined) await fx.getByLabel("Confirm password").fill(fields.confirm);
}

const authDone = () => fx.evaluate(() => (window as unknown as { authDone: string[] }).authDone);

describe("sign-in step", () => {
  it("signs up: e-mail trimmed and lower-cased, kind stored in the account, the session kept under vantoro-auth", async () => {
    await openFixture();
    await fillAuth({ email: "  Ana@Example.TEST ", password: "abcdefg1" });
    await fx.getByText("Okay", { exact: true }).waitFor();
    await fillAuth({ confirm: "abcdefg1" });
    await fx.getByRole("button", { name: "Create account" }).click();
    await toastIn(fx, "Account created").waitFor();
    expect(await authDone()).toEqual(["signup"]);
    expect(JSON.parse((await storedSession(fx))!).user.email).toBe("ana@example.test");
    const me = await team<{ email: string; user_metadata: Record<string, unknown> }>("currentUser");
    expect(me.ok).toMatchObject({ email: "ana@example.test", user_metadata: { kind: "normal" } });
  });

  it.each([
    ["signup", { email: "", password: "abcdefg1", confirm: "abcdefg1" }, "Email and password required"],
    ["signup", { email: "ana@example", password: "abcdefg1", confirm: "abcdefg1" }, "Enter a valid email"],
    ["signup", { email: "ana@example.test", password: "abcdefgh", confirm: "abcdefgh" }, "Choose a stronger password"],
    ["signup", { email: "ana@example.test", password: "abcdefg1", confirm: "abcdefg2" }, "Passwords do not match"],
    ["signin", { email: "ana@example.test", password: "abcdef1" }, "Password must be at least 8 characters"],
  ] as const)("%s refuses %j before any request: %s", async (mode, fields, message) => {
    await openFixture();
    const requests: string[] = [];
    const watch = (r: { url(): string }) => void (r.url().startsWith(backend.url) && requests.push(r.url()));
    fx.on("request", watch);
    if (mode === "signin") await fx.getByRole("button", { name: "Already have an account? Sign in" }).click();
    await fillAuth(fields);
    await fx.getByRole("button", { name: mode === "signup" ? "Create account" : "Sign in" }).click();
    await toastIn(fx, message).waitFor();
    fx.off("request", watch);
    expect(requests).toEqual([]);
    expect(await authDone()).toEqual([]);
  });

  it("signs in with Enter after switching modes, which keeps what was typed", async () => {
    await createAccount(backend, "bo@example.test");
    await openFixture();
    await fillAuth({ email: "bo@example.test", password: PASSWORD });
    await fx.getByRole("button", { name: "Already have an account? Sign in" }).click();
    await fx.getByRole("heading", { name: "Welcome back" }).waitFor();
    expect(await fx.getByLabel("Email").inputValue()).toBe("bo@example.test");
    expect(await fx.getByLabel("Password", { exact: true }).getAttribute("placeholder")).toBe("••••••••");
    expect(await fx.getByLabel("Confirm password").count()).toBe(0);
    await fx.getByLabel("Password", { exact: true }).press("Enter");
    await toastIn(fx, "Signed in").waitFor();
    expect(await authDone()).toEqual(["signin"]);
    expect((await team<{ email: string }>("currentUser")).ok?.email).toBe("bo@example.test");
  });

  it("a wrong password shows the service's own text and keeps the form", async () => {
    await createAccount(backend, "bo@example.test");
    await openFixture();
    await fx.getByRole("button", { name: "Already have an account? Sign in" }).click();
    await fillAuth({ email: "bo@example.test", password: "wrong-pass1" });
    await fx.getByRole("button", { name: "Sign in" }).click();
    await toastIn(fx, "Invalid login credentials").waitFor();
    expect(await fx.getByLabel("Password", { exact: true }).inputValue()).toBe("wrong-pass1");
    expect(await fx.getByRole("button", { name: "Sign in" }).isEnabled()).toBe(true);
    expect(await storedSession(fx)).toBeNull();
    expect(await authDone()).toEqual([]);
  });

  it("an existing account cannot be signed up again", async () => {
    await createAccount(backend, "bo@example.test");
    await openFixture();
    await fillAuth({ email: "bo@example.test", password: "abcdefg1", confirm: "abcdefg1" });
    await fx.getByRole("button", { name: "Create account" }).click();
    await toastIn(fx, "User already registered").waitFor();
    expect(await authDone()).toEqual([]);
  });

  it("sign-up on a project that asks to confirm the e-mail shows the service's reason and stores nothing", async () => {
    await backend.configure({ confirm_email: true });
    await openFixture();
    await fillAuth({ email: "new@example.test", password: "abcdefg1", confirm: "abcdefg1" });
    await fx.getByRole("button", { name: "Create account" }).click();
    await toastIn(fx, "Email not confirmed").waitFor();
    expect(await storedSession(fx)).toBeNull();
    expect(await authDone()).toEqual([]);
    expect(await h.invoke("setting_get", { key: "backend_account_kind" })).toBeNull();
  });

  it('with the key set to "" the team space is off: "Backend not configured", nobody signed in', async () => {
    await h.invoke("setting_set", { key: "backend_supabase_anon_key", value: "" });
    await openFixture();
    expect(await team("resolveBackendConfig")).toEqual({ ok: null });
    await fillAuth({ email: "ana@example.test", password: "abcdefg1", confirm: "abcdefg1" });
    await fx.getByRole("button", { name: "Create account" }).click();
    await toastIn(fx, "Backend not configured").waitFor();
    expect(await team("currentUser")).toEqual({ ok: null });
    expect(await team("saveMyProfile", { handle: "x" })).toEqual({ err: "Backend not configured" });
    expect(await team("getPublicProfiles", ["a"])).toEqual({ ok: {} });
  });
});

describe("session", () => {
  it("an expired access token is refreshed before the user is asked for, and writes keep working", async () => {
    await backend.configure({ jwt_expiry_seconds: 2 });
    const grant = await createAccount(backend, "ana@example.test");
    await openFixture(grant);
    await fx.waitForTimeout(2500);
    expect((await team<{ id: string }>("currentUser")).ok?.id).toBe(grant.user.id);
    const kept = JSON.parse((await storedSession(fx))!);
    expect(kept.access_token).not.toBe(grant.access_token);
    expect(await team("saveMyProfile", { display_name: "Ana" })).toEqual({});
    const now = JSON.parse((await storedSession(fx))!);
    expect((await readRows(backend, now, "profiles?select=display_name"))[0]).toEqual({ display_name: "Ana" });
  });

  it("sign-out removes the stored session and ends it at the service", async () => {
    const grant = await createAccount(backend, "ana@example.test");
    await openFixture(grant);
    expect((await team<{ id: string }>("currentUser")).ok?.id).toBe(grant.user.id);
    await team("signOut");
    expect(await storedSession(fx)).toBeNull();
    expect(await team("currentUser")).toEqual({ ok: null });
    const refreshed = await fetch(`${backend.url}/auth/v1/token?grant_type=refresh_token`, {
      method: "POST",
      headers: { apikey: backend.anonKey, "content-type": "application/json" },
      body: JSON.stringify({ refresh_token: grant.refresh_token }),
    });
    expect(refreshed.status).toBe(400);
    expect(await team("saveMyProfile", { handle: "x" })).toEqual({ err: "Sign in required" });
  });

  it("the site operator is the project's answer: operator e-mail and handle together", async () => {
    const op = await createAccount(backend, "op@example.test");
    await openFixture(op);
    expect(await team("isSiteOperator")).toEqual({ ok: false });
    backend.setOperatorEmail("op@example.test");
    expect(await team("isSiteOperator")).toEqual({ ok: false }); // the e-mail, but another handle
    expect(await team("saveMyProfile", { handle: "ORLEK" })).toEqual({});
    expect(await team("isSiteOperator")).toEqual({ ok: true });
    await team("signOut");
    expect(await team("isSiteOperator")).toEqual({ ok: false });
  });

  it("saving a handle another account holds fails with the plain sentence; a new profile is inserted", async () => {
    const other = await createAccount(backend, "first@example.test");
    await writeProfile(backend, other, { handle: "taken" });
    const grant = await createAccount(backend, "ana@example.test");
    await openFixture(grant);
    expect(await team("getMyProfile")).toEqual({ ok: null });
    expect(await team("saveMyProfile", { handle: " Taken " })).toEqual({ err: "That handle is already taken. Choose another." });
    expect(await team("saveMyProfile", { handle: " Mr.Smith!! ", business: "Shoes" })).toEqual({});
    expect(await team("getMyProfile")).toMatchObject({ ok: { handle: "mrsmith", business: "Shoes", email: "ana@example.test" } });
    expect(await team("saveMyProfile", { handle: "taken" })).toEqual({ err: "That handle is already taken. Choose another." });
    const publicOnes = await team<Record<string, unknown>>("getPublicProfile", grant.user.id);
    expect(publicOnes.ok).toEqual({ id: grant.user.id, display_name: null, handle: "mrsmith", dm_enabled: true });
  });
});

describe("live public profiles", () => {
  // In the fixture page: listeners recording what reaches them, under window.feedLog[name].
  const listen = (names: string[]) =>
    fx.evaluate((names) => {
      const w = window as unknown as {
        team: { onPublicProfileUpdate(cb: (p: unknown) => void): () => void };
        feedLog: Record<string, unknown[]>;
        feedStop: Record<string, () => void>;
      };
      w.feedLog ??= {};
      w.feedStop ??= {};
      for (const n of names) {
        w.feedLog[n] = [];
        w.feedStop[n] = w.team.onPublicProfileUpdate((p) => w.feedLog[n].push(p));
      }
    }, names);
  const allLog = () => fx.evaluate(() => (window as unknown as { feedLog: Record<string, { display_name: string }[]> }).feedLog);
  // What arrived after the warm-up (a late warm-up event may still trickle in).
  const log = async () =>
    Object.fromEntries(Object.entries(await allLog()).map(([k, v]) => [k, v.filter((e) => !e.display_name.startsWith("Warm-up"))]));
  const stop = (name: string) => fx.evaluate((n) => (window as unknown as { feedStop: Record<string, () => void> }).feedStop[n](), name);

  it("a name saved in Settings by one user reaches every listener in another window; unsubscribing stops only that one", async () => {
    const watcher = await createAccount(backend, "watch@example.test");
    const writer = await createAccount(backend, "write@example.test");
    await writeProfile(backend, writer, { handle: "writer" });
    await openFixture(watcher);
    await listen(["a", "b", "early"]);
    await stop("early"); // before the channel is up: cancelled, nothing arrives
    // The channel joins in the background: changes until one arrives prove it is up.
    await expect
      .poll(
        async () => {
          await writeProfile(backend, writer, { display_name: `Warm-up ${Date.now()}` });
          await fx.waitForTimeout(300);
          return (await allLog()).b.length;
        },
        { timeout: 15_000 },
      )
      .toBeGreaterThan(0);
    await putSession(page, writer);
    await page.goto(new URL("/settings?section=privacy", h.url).toString());
    await page.getByLabel("Display name (public)").fill("Wren");
    await page.getByRole("button", { name: "Save privacy" }).click();
    await toastIn(page, "Privacy saved").waitFor();
    const wren = { id: writer.user.id, display_name: "Wren", handle: "writer" };
    await expect.poll(async () => (await log()).a, { timeout: 10_000 }).toContainEqual(wren);
    expect((await log()).b).toContainEqual(wren);

    await stop("a");
    await writeProfile(backend, writer, { display_name: "Wren 2" });
    await expect.poll(async () => (await log()).b.length, { timeout: 10_000 }).toBe(2);
    const after = await log();
    expect(after.a).toEqual([wren]);
    expect(after.early).toEqual([]);
  });
});

describe("settings: privacy & handle", () => {
  const openPrivacy = () => page.goto(new URL("/settings?section=privacy", h.url).toString());
  async function signedInPrivacy(email: string): Promise<Grant> {
    const grant = await createAccount(backend, email);
    await putSession(page, grant);
    await openPrivacy();
    await page.getByText("Choose what other users see. Your email and business are never shared.").waitFor();
    return grant;
  }
  const myProfile = async (grant: Grant) =>
    (await readRows(backend, grant, `profiles?id=eq.${grant.user.id}&select=handle,display_name,dm_enabled`))[0];

  it("signed out: says how to sign in and offers no fields", async () => {
    await openPrivacy();
    await page.getByText("Sign in to manage your public handle and DM privacy.").waitFor();
    await page.getByText("Sign in from the welcome screen to edit your public profile.").waitFor();
    expect(await page.getByLabel("Handle (public)").count()).toBe(0);
  });

  it("saves a new profile: the handle normalised as typed, the switch, the name; Save is off until something changes", async () => {
    const grant = await signedInPrivacy("ana@example.test");
    const save = page.getByRole("button", { name: "Save privacy" });
    expect(await save.isDisabled()).toBe(true);
    await page.getByLabel("Handle (public)").fill(" Mr.Smith!! ");
    expect(await page.getByLabel("Handle (public)").inputValue()).toBe("mrsmith");
    await page.getByLabel("Display name (public)").fill("Mr Smith");
    await page.getByRole("switch").click();
    await save.click();
    await toastIn(page, "Privacy saved").waitFor();
    expect(await myProfile(grant)).toEqual({ handle: "mrsmith", display_name: "Mr Smith", dm_enabled: false });
    await expect.poll(() => save.isDisabled()).toBe(true);
  });

  it("a handle of symbols only is stored as none", async () => {
    const grant = await signedInPrivacy("sym@example.test");
    await writeProfile(backend, grant, { handle: "before" });
    await openPrivacy();
    await page.getByLabel("Handle (public)").fill("!!!");
    expect(await page.getByLabel("Handle (public)").inputValue()).toBe("");
    await page.getByLabel("Display name (public)").fill("Sym");
    await page.getByRole("button", { name: "Save privacy" }).click();
    await toastIn(page, "Privacy saved").waitFor();
    expect((await myProfile(grant)).handle).toBeNull();
  });

  it("a handle another account holds is refused in plain words and the typed values stay", async () => {
    const other = await createAccount(backend, "first@example.test");
    await writeProfile(backend, other, { handle: "taken" });
    const grant = await signedInPrivacy("second@example.test");
    await writeProfile(backend, grant, { handle: "mine" });
    await openPrivacy();
    await page.getByLabel("Handle (public)").fill("Taken");
    await page.getByRole("button", { name: "Save privacy" }).click();
    await toastIn(page, "That handle is already taken. Choose another.").waitFor();
    expect(await page.getByLabel("Handle (public)").inputValue()).toBe("taken");
    expect((await myProfile(grant)).handle).toBe("mine");
  });
});

describe("settings: team space", () => {
  const setting = (key: string) => h.invoke<string | null>("setting_get", { key });
  async function openTeamSpace() {
    await page.goto(new URL("/settings?section=team", h.url).toString());
    await page.getByLabel("Project URL").waitFor();
  }

  it("saves a project only after reaching it with the key, then offers a reload", async () => {
    await h.invoke("setting_set", { key: "backend_supabase_url", value: "" });
    await h.invoke("setting_set", { key: "backend_supabase_anon_key", value: "" });
    await openTeamSpace();
    await page.getByText("Off", { exact: true }).waitFor();
    await page.getByLabel("Project URL").fill(` ${backend.url}/ `);
    await page.getByLabel("Publishable key").fill(backend.anonKey);
    await page.getByRole("button", { name: "Check and save" }).click();
    await toastIn(page, "Team space connected").waitFor();
    expect(await setting("backend_supabase_url")).toBe(backend.url);
    expect(await setting("backend_supabase_anon_key")).toBe(backend.anonKey);
    await page.getByText("Saved. The change takes effect the next time the pages load.").waitFor();
    await page.getByText("Connected", { exact: true }).waitFor();
    await page.getByRole("button", { name: "Reload now" }).click();
    await page.getByLabel("Project URL").waitFor();
    expect(await page.getByLabel("Project URL").inputValue()).toBe(backend.url);
  });

  it.each([
    ["not an address", "my project", "KEY", "Enter the project URL, like https://your-project.supabase.co"],
    ["a path after the host", "https://abc.supabase.co/rest/v1", "KEY", "Enter the project URL, like https://your-project.supabase.co"],
    ["outside the security policy", "https://evil.example.com", "KEY", "Vantoro only connects to Supabase projects: https://<project>.supabase.co"],
    ["an unreachable project", "https://gone.supabase.co", "KEY", "Could not reach the project: Failed to fetch"],
    ["a key the project refuses", "STANDIN", "wrong-key", "The project refused this key: Invalid API key"],
    ["no key", "STANDIN", "  ", "Enter the project's publishable key"],
  ])("refuses %s and stores nothing", async (_, url, key, message) => {
    await page.route("https://gone.supabase.co/**", (r) => r.abort("addressunreachable"));
    await openTeamSpace();
    await page.getByLabel("Project URL").fill(url === "STANDIN" ? backend.url : url);
    await page.getByLabel("Publishable key").fill(key);
    await page.getByRole("button", { name: "Check and save" }).click();
    await toastIn(page, message).waitFor();
    expect(await setting("backend_supabase_url")).toBe(backend.url);
    expect(await setting("backend_supabase_anon_key")).toBe(backend.anonKey);
    await page.unroute("https://gone.supabase.co/**");
  });

  it("turning the team space off stores the empty texts that switch it off", async () => {
    await openTeamSpace();
    await page.getByText("Connected", { exact: true }).waitFor();
    await page.getByRole("button", { name: "Turn off" }).click();
    await toastIn(page, "Team space turned off").waitFor();
    expect([await setting("backend_supabase_url"), await setting("backend_supabase_anon_key")]).toEqual(["", ""]);
    await page.getByText("Off", { exact: true }).waitFor();
  });
});
