// The account interface through supabase-js: sign-up, sign-in, refresh, user, update and sign-out.
import assert from "node:assert/strict";
import { after, before, beforeEach, describe, test } from "node:test";
import { sleep, startTestBackend } from "./support.mjs";

let backend;
before(async () => (backend = await startTestBackend()));
after(async () => backend?.close());
beforeEach(async () => {
  await backend.reset();
  await backend.configure({ confirm_email: false, jwt_expiry_seconds: 3600 });
});

describe("sign-up and sign-in", () => {
  test("sign-up signs the new account in with its metadata and a working token", async () => {
    const client = backend.client();
    const { data, error } = await client.auth.signUp({ email: " New@Example.Test ", password: "abcdefg1", options: { data: { kind: "normal" } } });
    assert.equal(error, null);
    assert.equal(data.user.email, "new@example.test");
    assert.deepEqual(data.user.user_metadata, { kind: "normal" });
    assert.ok(data.session.access_token && data.session.refresh_token);
    const { data: me } = await client.auth.getUser();
    assert.equal(me.user.id, data.user.id);
    const [, payload] = data.session.access_token.split(".");
    const claims = JSON.parse(Buffer.from(payload, "base64url").toString());
    assert.equal(claims.sub, data.user.id);
    assert.equal(claims.role, "authenticated");
    assert.equal(claims.email, "new@example.test");
    assert.ok(claims.exp > Date.now() / 1000);
  });

  test("refusals arrive as the client's auth errors with the service's texts", async () => {
    const a = await backend.user("a");
    const cases = [
      ["existing account", () => backend.client().auth.signUp({ email: a.email.toUpperCase(), password: "whatever1" }), 422, "user_already_exists", "User already registered"],
      ["wrong password", () => backend.client().auth.signInWithPassword({ email: a.email, password: "wrong password" }), 400, "invalid_credentials", "Invalid login credentials"],
      ["unknown account", () => backend.client().auth.signInWithPassword({ email: "nobody@example.test", password: "abcdefg1" }), 400, "invalid_credentials", "Invalid login credentials"],
      ["short password", () => backend.client().auth.signUp({ email: "short@example.test", password: "abc" }), 422, "weak_password", "Password should be at least 6 characters."],
      ["bad e-mail", () => backend.client().auth.signUp({ email: "no-dot@example", password: "abcdefg1" }), 400, "validation_failed", "Unable to validate email address: invalid format"],
    ];
    for (const [name, call, status, code, message] of cases) {
      const { data, error } = await call();
      assert.ok(error, name);
      assert.equal(error.name === "AuthApiError" || error.name === "AuthWeakPasswordError", true, name + ": " + error.name);
      assert.deepEqual([error.status, error.code, error.message], [status, code, message], name);
      assert.equal(data.session, null, name);
    }
  });

  test("with e-mail confirmation on, sign-up gives no session and sign-in says so", async () => {
    await backend.configure({ confirm_email: true });
    const client = backend.client();
    const { data, error } = await client.auth.signUp({ email: "later@example.test", password: "abcdefg1" });
    assert.equal(error, null);
    assert.equal(data.session, null);
    assert.equal(data.user.email, "later@example.test");
    const signIn = await client.auth.signInWithPassword({ email: "later@example.test", password: "abcdefg1" });
    assert.equal(signIn.error.message, "Email not confirmed");
    assert.equal(signIn.error.code, "email_not_confirmed");
  });
});

describe("sessions", () => {
  test("an expired access token is refused by the tables and replaced by a refresh", async () => {
    await backend.configure({ jwt_expiry_seconds: 1 });
    const a = await backend.user("a");
    await sleep(1100);
    const stale = await fetch(`${backend.url}/rest/v1/profiles?select=id`, {
      headers: { apikey: backend.anonKey, authorization: `Bearer ${a.session.access_token}` },
    });
    assert.equal(stale.status, 401);
    assert.equal((await stale.json()).message, "JWT expired");
    // The client refreshes an expiring session before using it.
    const { data: s, error } = await a.client.auth.getSession();
    assert.equal(error, null);
    assert.notEqual(s.session.access_token, a.session.access_token);
    assert.notEqual(s.session.refresh_token, a.session.refresh_token);
    await backend.configure({ jwt_expiry_seconds: 3600 });
    const { error: readError } = await a.client.from("profiles").select("id");
    assert.equal(readError, null);
  });

  test("a refresh rotates both tokens; an unknown refresh token is refused", async () => {
    const a = await backend.user("a");
    const first = await a.client.auth.refreshSession();
    assert.equal(first.error, null);
    assert.notEqual(first.data.session.refresh_token, a.session.refresh_token);
    assert.equal(first.data.user.id, a.id);
    const unknown = await backend.client().auth.refreshSession({ refresh_token: "not-a-token" });
    assert.equal(unknown.error.message, "Invalid Refresh Token: Refresh Token Not Found");
  });

  test("update user merges metadata and changes the password", async () => {
    const a = await backend.user("a");
    const { data, error } = await a.client.auth.updateUser({ data: { display_name: "Ada" }, password: "new password 2" });
    assert.equal(error, null);
    assert.deepEqual(data.user.user_metadata, { kind: "normal", display_name: "Ada" });
    const old = await backend.client().auth.signInWithPassword({ email: a.email, password: "correct horse 1" });
    assert.equal(old.error.message, "Invalid login credentials");
    const fresh = await backend.client().auth.signInWithPassword({ email: a.email, password: "new password 2" });
    assert.equal(fresh.error, null);
    assert.equal(fresh.data.user.user_metadata.display_name, "Ada");
  });

  test("sign-out ends the session: its refresh token and the user lookup are refused", async () => {
    const a = await backend.user("a");
    const { error } = await a.client.auth.signOut();
    assert.equal(error, null);
    assert.equal((await a.client.auth.getSession()).data.session, null);
    const refresh = await backend.client().auth.refreshSession({ refresh_token: a.session.refresh_token });
    assert.equal(refresh.error.message, "Invalid Refresh Token: Refresh Token Not Found");
    const me = await backend.client().auth.getUser(a.session.access_token);
    assert.equal(me.data.user, null);
    assert.equal(me.error.name, "AuthSessionMissingError");
  });

  test("a wrong project key is refused before anything else", async () => {
    const r = await fetch(`${backend.url}/auth/v1/token?grant_type=password`, {
      method: "POST",
      headers: { apikey: "sb_publishable_wrong", "content-type": "application/json" },
      body: JSON.stringify({ email: "a@example.test", password: "abcdefg1" }),
    });
    assert.equal(r.status, 401);
    assert.equal((await r.json()).message, "Invalid API key");
  });
});
