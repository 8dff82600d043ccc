// The table interface through supabase-js over the real migrations: call shapes, filters and refusals.
import assert from "node:assert/strict";
import { after, before, beforeEach, describe, test } from "node:test";
import { startTestBackend } from "./support.mjs";

let backend, a, b;
before(async () => (backend = await startTestBackend()));
after(async () => backend?.close());
beforeEach(async () => {
  await backend.reset();
  a = await backend.user("ada");
  b = await backend.user("bob");
});

async function createTeam(user, name, visibility = "private") {
  const { data, error } = await user.client.from("teams").insert({ name, owner_id: user.id, visibility }).select("id").single();
  assert.equal(error, null);
  const member = await user.client
    .from("team_members")
    .insert({ team_id: data.id, user_id: user.id, email: user.email, display_name: user.email, role: "owner", status: "accepted" });
  assert.equal(member.error, null);
  return data.id;
}

async function createCode(user, teamId, code, fields = {}) {
  const { data, error } = await user.client
    .from("team_join_codes")
    .insert({ team_id: teamId, code, visibility: "private", created_by: user.id, ...fields })
    .select()
    .single();
  assert.equal(error, null);
  return data;
}

describe("reads and writes", () => {
  test("a team is created, joined by code and listed with its embedded row", async () => {
    const teamId = await createTeam(a, "Rocket");
    await createCode(a, teamId, "ABCD-EFGH-JKLM", { visibility: "public" });
    const joined = await b.client.rpc("redeem_join_code", { code: " abcd-efgh-jklm " });
    assert.equal(joined.error, null);
    assert.deepEqual(joined.data, { status: "joined", teamId, teamName: "Rocket" });
    const invalid = await b.client.rpc("redeem_join_code", { code: "ZZZZ-ZZZZ-ZZZZ" });
    assert.deepEqual(invalid.data, { status: "invalid" });

    const owned = await b.client.from("teams").select("*").eq("owner_id", b.id);
    assert.deepEqual(owned.data, []);
    const memberships = await b.client.from("team_members").select("team_id, teams:team_id(*)").eq("user_id", b.id).eq("status", "accepted");
    assert.equal(memberships.error, null);
    assert.equal(memberships.data.length, 1);
    assert.equal(memberships.data[0].team_id, teamId);
    assert.equal(memberships.data[0].teams.name, "Rocket");
    assert.equal(memberships.data[0].teams.owner_id, a.id);
    assert.match(memberships.data[0].teams.created_at, /^\d{4}-\d\d-\d\dT/);

    // One-to-many the other way round: the team with its member rows.
    const team = await a.client.from("teams").select("name, team_members(role)").eq("id", teamId).single();
    assert.deepEqual(team.data.team_members.map((m) => m.role).sort(), ["member", "owner"]);
  });

  test("filters, order, limit and range select the rows the client asks for", async () => {
    const teamId = await createTeam(a, "Filters");
    const codes = [
      ["AAAA-AAAA-AAAA", { visibility: "public" }],
      ["BBBB-BBBB-BBBB", { expires_at: "2099-01-01T00:00:00Z" }],
      ["CCCC-CCCC-CCCC", {}],
      ["DDDD-DDDD-DDDD", { visibility: "public" }],
    ];
    const rows = [];
    for (const [code, fields] of codes) rows.push(await createCode(a, teamId, code, fields));
    await a.client.from("team_join_codes").update({ revoked: true }).eq("id", rows[2].id);
    const base = () => a.client.from("team_join_codes").select("code").eq("team_id", teamId);
    const cases = [
      ["eq", base().eq("visibility", "public").order("code"), ["AAAA-AAAA-AAAA", "DDDD-DDDD-DDDD"]],
      ["neq", base().neq("visibility", "public").order("code"), ["BBBB-BBBB-BBBB", "CCCC-CCCC-CCCC"]],
      ["in", base().in("id", [rows[0].id, rows[3].id]).order("code", { ascending: false }), ["DDDD-DDDD-DDDD", "AAAA-AAAA-AAAA"]],
      ["is null", base().is("expires_at", null).eq("revoked", false).order("code"), ["AAAA-AAAA-AAAA", "DDDD-DDDD-DDDD"]],
      ["is true", base().is("revoked", true), ["CCCC-CCCC-CCCC"]],
      ["or", base().or("visibility.eq.public,and(revoked.is.true,code.ilike.c*)").order("code"), ["AAAA-AAAA-AAAA", "CCCC-CCCC-CCCC", "DDDD-DDDD-DDDD"]],
      ["ilike", base().ilike("code", "b%"), ["BBBB-BBBB-BBBB"]],
      ["order and limit", base().order("code", { ascending: false }).limit(2), ["DDDD-DDDD-DDDD", "CCCC-CCCC-CCCC"]],
      ["range", base().order("code").range(1, 2), ["BBBB-BBBB-BBBB", "CCCC-CCCC-CCCC"]],
      ["empty in", base().in("id", []), []],
      ["not", base().not("expires_at", "is", null), ["BBBB-BBBB-BBBB"]],
    ];
    for (const [name, query, want] of cases) {
      const { data, error } = await query;
      assert.equal(error, null, name);
      assert.deepEqual(data.map((r) => r.code), want, name);
    }
  });

  test("single, maybe-single and exact counts", async () => {
    const teamId = await createTeam(a, "Counts");
    for (const code of ["EEEE-EEEE-EEEE", "FFFF-FFFF-FFFF", "GGGG-GGGG-GGGG"]) await createCode(a, teamId, code);

    const none = await a.client.from("profiles").select("*").eq("id", a.id).maybeSingle();
    assert.deepEqual([none.data, none.error], [null, null]);
    const single = await a.client.from("profiles").select("*").eq("id", a.id).single();
    assert.equal(single.error.code, "PGRST116");
    assert.equal(single.status, 406);
    const many = await a.client.from("team_join_codes").select("id").eq("team_id", teamId).maybeSingle();
    assert.equal(many.error.code, "PGRST116");

    const head = await a.client.from("team_join_codes").select("*", { count: "exact", head: true }).eq("team_id", teamId).eq("revoked", false);
    assert.deepEqual([head.error, head.count, head.data], [null, 3, null]);
    const page = await a.client.from("team_join_codes").select("code", { count: "exact" }).eq("team_id", teamId).limit(1);
    assert.deepEqual([page.count, page.data.length], [3, 1]);
    const nobody = await b.client.from("team_join_codes").select("*", { count: "exact", head: true }).eq("team_id", teamId);
    assert.equal(nobody.count, 0);
  });

  test("insert, upsert, update and delete return what the client asks back", async () => {
    const inserted = await a.client.from("profiles").insert({ id: a.id, email: a.email, display_name: "Ada" }).select().single();
    assert.equal(inserted.error, null);
    assert.equal(inserted.status, 201);
    assert.equal(inserted.data.display_name, "Ada");
    assert.equal(inserted.data.dm_enabled, true);

    const upserted = await a.client.from("profiles").upsert({ id: a.id, handle: "ada" }, { onConflict: "id" }).select("id, handle, display_name");
    assert.equal(upserted.error, null);
    assert.deepEqual(upserted.data, [{ id: a.id, handle: "ada", display_name: "Ada" }]);

    const updated = await a.client.from("profiles").update({ dm_enabled: false }).eq("id", a.id);
    assert.deepEqual([updated.error, updated.status, updated.data], [null, 204, null]);
    const pub = await b.client.from("profiles_public").select("id, display_name, handle, dm_enabled").in("id", [a.id]);
    assert.deepEqual(pub.data, [{ id: a.id, display_name: "Ada", handle: "ada", dm_enabled: false }]);

    // Several rows at once: a key one row leaves out is NULL there, or its default when asked for.
    const rows = [
      { author_id: a.id, title: "One", body: "first", tags: ["bug", "ui"] },
      { author_id: a.id, title: "Two", body: "second" },
    ];
    const nulls = await a.client.from("forum_posts").insert(rows).select("title, tags");
    assert.equal(nulls.error.code, "23502");
    const posts = await a.client.from("forum_posts").insert(rows, { defaultToNull: false }).select("title, tags");
    assert.equal(posts.error, null);
    assert.deepEqual(posts.data, [{ title: "One", tags: ["bug", "ui"] }, { title: "Two", tags: [] }]);
    const tagged = await b.client.from("forum_posts").select("title").contains("tags", ["bug"]);
    assert.deepEqual(tagged.data, [{ title: "One" }]);

    const teamId = await createTeam(a, "Doomed");
    const removed = await a.client.from("teams").delete().eq("id", teamId).select("id");
    assert.deepEqual(removed.data, [{ id: teamId }]);
    const gone = await a.client.from("team_members").select("id").eq("team_id", teamId);
    assert.deepEqual(gone.data, []);
  });
});

describe("refusals", () => {
  test("access rules and checks refuse with the error the client expects", async () => {
    const teamId = await createTeam(a, "Guarded");
    await a.client.from("profiles").insert({ id: a.id, handle: "taken" });
    await b.client.from("profiles").insert({ id: b.id });
    const anon = backend.client();
    const cases = [
      ["insert for someone else", b.client.from("teams").insert({ name: "Mine", owner_id: a.id }), 403, "42501", /row-level security policy for table "teams"/],
      ["anonymous read", anon.from("profiles").select("*"), 401, "42501", /permission denied for table profiles/],
      ["anonymous function call", anon.rpc("redeem_join_code", { code: "x" }), 401, "42501", /permission denied for function redeem_join_code/],
      ["column without grant", b.client.from("notifications").update({ title: "x" }).eq("user_id", b.id), 403, "42501", /permission denied/],
      ["taken handle", b.client.from("profiles").update({ handle: "TAKEN" }).eq("id", b.id), 409, "23505", /duplicate handle/],
      ["check constraint", a.client.from("teams").update({ visibility: "secret" }).eq("id", teamId), 400, "23514", /violates check constraint/],
      ["bad uuid", a.client.from("teams").select("*").eq("id", "not-a-uuid"), 400, "22P02", /invalid input syntax for type uuid/],
      ["single insert refused", b.client.from("team_members").insert({ team_id: teamId, user_id: b.id, role: "owner", status: "accepted" }).select().single(), 403, "42501", /row-level security/],
    ];
    for (const [name, query, status, code, message] of cases) {
      const { data, error, status: got } = await query;
      assert.equal(data, null, name);
      assert.ok(error, name);
      assert.equal(got, status, name);
      assert.equal(error.code, code, name);
      assert.match(error.message, message, name);
      assert.ok("details" in error && "hint" in error, name);
    }
    // An update the rules hide changes nothing and reports no rows.
    const hidden = await b.client.from("teams").update({ name: "Stolen" }).eq("id", teamId).select();
    assert.deepEqual([hidden.error, hidden.data], [null, []]);
    const still = await a.client.from("teams").select("name").eq("id", teamId).single();
    assert.equal(still.data.name, "Guarded");
  });

  test("a status chosen by the database arrives as that status: the direct-message limit", async () => {
    for (let i = 0; i < 30; i++) {
      const { error } = await a.client.from("direct_messages").insert({ sender_id: a.id, recipient_id: b.id, body: `m${i}` });
      assert.equal(error, null, `message ${i}`);
    }
    const { error, status } = await a.client.from("direct_messages").insert({ sender_id: a.id, recipient_id: b.id, body: "one too many" });
    assert.equal(status, 429);
    assert.equal(error.code, "PT429");
    assert.match(error.message, /at most 30 a minute/);
  });

  test("names outside the catalogue are refused and nothing runs", async () => {
    const teamId = await createTeam(a, "Intact");
    const raw = (path) => fetch(`${backend.url}/rest/v1/${path}`, { headers: { apikey: backend.anonKey, authorization: `Bearer ${a.session.access_token}` } });
    const cases = [
      ["unknown table", "nope?select=*", 404, "PGRST205"],
      ["system table", "pg_authid?select=*", 404, "PGRST205"],
      ["other schema", "users?select=*", 404, "PGRST205"],
      ["column with SQL", `teams?select=${encodeURIComponent("id,name;drop table teams")}`, 400, "42703"],
      ["unbalanced quote", `teams?select=${encodeURIComponent('id,name"; drop table teams; --')}`, 400, "PGRST100"],
      ["filter column with SQL", `teams?${encodeURIComponent("id;drop table teams")}=eq.1`, 400, "42703"],
      ["order with SQL", `teams?order=${encodeURIComponent("name;drop table teams")}`, 400, "42703"],
      ["unknown operator", "teams?name=sql.1", 400, "PGRST100"],
      ["unknown relationship", "teams?select=*,notifications(*)", 400, "PGRST200"],
      ["unknown function", "rpc/pg_sleep", 404, "PGRST202"],
    ];
    for (const [name, path, status, code] of cases) {
      const r = await raw(path);
      assert.equal(r.status, status, name);
      assert.equal((await r.json()).code, code, name);
    }
    const quoted = await a.client.from("teams").select("name").eq("name", "x'); drop table teams; --");
    assert.deepEqual(quoted.data, []);
    const still = await a.client.from("teams").select("name").eq("id", teamId);
    assert.deepEqual(still.data, [{ name: "Intact" }]);
  });
});
