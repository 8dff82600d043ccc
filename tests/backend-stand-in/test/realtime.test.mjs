// Live feeds through supabase-js: joins, per-binding filters and the access rules of each subscriber.
import assert from "node:assert/strict";
import { after, before, beforeEach, describe, test } from "node:test";
import { sleep, startTestBackend } from "./support.mjs";

let backend, a, b;
before(async () => (backend = await startTestBackend()));
after(async () => backend?.close());
beforeEach(async () => {
  await backend.reset();
  a = await backend.user("ada");
  b = await backend.user("bob");
});

function subscribe(user, name, bindings) {
  const events = [];
  const channel = user.client.channel(name);
  for (const binding of bindings) channel.on("postgres_changes", { schema: "public", ...binding }, (p) => events.push(p));
  const joined = new Promise((resolve, reject) =>
    channel.subscribe((status, err) => (status === "SUBSCRIBED" ? resolve() : status !== "CLOSED" && reject(err ?? new Error(status)))),
  );
  return { channel, events, joined };
}

async function until(check, what, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (check()) return;
    await sleep(20);
  }
  assert.fail("timed out waiting for " + what);
}

async function teamWithPrivateCode(owner, name, code) {
  const team = await owner.client.from("teams").insert({ name, owner_id: owner.id }).select("id").single();
  await owner.client.from("team_members").insert({ team_id: team.data.id, user_id: owner.id, role: "owner", status: "accepted" });
  await owner.client.from("team_join_codes").insert({ team_id: team.data.id, code, created_by: owner.id });
  return team.data.id;
}

describe("postgres changes", () => {
  test("a direct message reaches both parties' two-binding channels and no third account", async () => {
    const c = await backend.user("cyd");
    const bindings = (id) => [
      { event: "INSERT", table: "direct_messages", filter: `recipient_id=eq.${id}` },
      { event: "INSERT", table: "direct_messages", filter: `sender_id=eq.${id}` },
    ];
    const ada = subscribe(a, `dms_${a.id}`, bindings(a.id));
    const bob = subscribe(b, `dms_${b.id}`, bindings(b.id));
    // Cyd binds to Bob's incoming messages by his id: those rows are not hers to read.
    const cyd = subscribe(c, `dms_${b.id}`, [bindings(b.id)[0], { event: "*", table: "direct_messages" }]);
    await Promise.all([ada.joined, bob.joined, cyd.joined]);

    const sent = await a.client.from("direct_messages").insert({ sender_id: a.id, recipient_id: b.id, body: "hello bob" }).select().single();
    assert.equal(sent.error, null);
    const toCyd = await b.client.from("direct_messages").insert({ sender_id: b.id, recipient_id: c.id, body: "hi cyd" }).select().single();
    assert.equal(toCyd.error, null);

    await until(() => bob.events.length === 2 && cyd.events.length === 1, "the messages");
    assert.deepEqual(ada.events.map((e) => e.new.body), ["hello bob"]);
    assert.deepEqual(bob.events.map((e) => e.new.body), ["hello bob", "hi cyd"]);
    assert.equal(bob.events[0].new.id, sent.data.id);
    assert.equal(bob.events[0].new.sender_name, sent.data.sender_name);
    assert.deepEqual(cyd.events.map((e) => e.new.body), ["hi cyd"]);
  });

  test("an insert reaches the subscriber it is for and not another signed-in user", async () => {
    const teamId = await teamWithPrivateCode(b, "Orbit", "HJKL-MNPQ-RSTU");
    const bob = subscribe(b, `notifs_${b.id}`, [{ event: "INSERT", table: "notifications", filter: `user_id=eq.${b.id}` }]);
    // Ada listens to Bob's feed and to the whole table: the access rules must keep his rows from her.
    const snoop = subscribe(a, `notifs_${b.id}`, [
      { event: "INSERT", table: "notifications", filter: `user_id=eq.${b.id}` },
      { event: "*", table: "notifications" },
    ]);
    await Promise.all([bob.joined, snoop.joined]);

    const redeemed = await a.client.rpc("redeem_join_code", { code: "HJKL-MNPQ-RSTU" });
    assert.equal(redeemed.data.status, "requested");
    await until(() => bob.events.length === 1, "Bob's notification");
    const [event] = bob.events;
    assert.equal(event.eventType, "INSERT");
    assert.equal(event.table, "notifications");
    assert.equal(event.new.user_id, b.id);
    assert.equal(event.new.kind, "team_join_request");
    assert.equal(event.new.title, "Join request for Orbit");
    assert.equal(event.new.read, false);

    // Bob approves: now a row for Ada arrives on her table-wide binding, and only that one.
    const request = await b.client.from("team_join_requests").select("id").eq("team_id", teamId).single();
    await b.client.from("team_join_requests").update({ status: "approved" }).eq("id", request.data.id);
    await until(() => snoop.events.length >= 1, "Ada's notification");
    await sleep(200);
    assert.deepEqual(snoop.events.map((e) => [e.new.user_id, e.new.kind]), [[a.id, "team_join_approved"]]);
    assert.equal(bob.events.length, 1);
  });

  test("updates and deletes reach the bindings whose event and filter they match", async () => {
    await b.client.from("profiles").insert({ id: b.id, display_name: "Bob" });
    const teamId = await teamWithPrivateCode(b, "Deck", "VWXY-Z234-5678");
    const profiles = subscribe(a, "profiles_public_updates", [{ event: "UPDATE", table: "profiles_public" }]);
    const deletes = subscribe(b, `notifs_${b.id}`, [{ event: "DELETE", table: "notifications", filter: `user_id=eq.${b.id}` }]);
    const otherFilter = subscribe(b, "other", [{ event: "INSERT", table: "notifications", filter: `user_id=eq.${a.id}` }]);
    await Promise.all([profiles.joined, deletes.joined, otherFilter.joined]);

    await b.client.from("profiles").update({ display_name: "Robert", handle: "bob" }).eq("id", b.id);
    await until(() => profiles.events.length === 1, "the profile update");
    assert.equal(profiles.events[0].eventType, "UPDATE");
    assert.deepEqual(
      { id: profiles.events[0].new.id, display_name: profiles.events[0].new.display_name, handle: profiles.events[0].new.handle },
      { id: b.id, display_name: "Robert", handle: "bob" },
    );

    await a.client.rpc("redeem_join_code", { code: "VWXY-Z234-5678" });
    const note = await b.client.from("notifications").select("id").eq("user_id", b.id).single();
    await b.client.from("notifications").delete().eq("id", note.data.id);
    await until(() => deletes.events.length === 1, "the delete");
    assert.equal(deletes.events[0].eventType, "DELETE");
    assert.equal(deletes.events[0].old.id, note.data.id);
    assert.equal(otherFilter.events.length, 0);
    assert.ok(teamId);
  });

  test("the join reply names each binding, and a channel left stops its deliveries", async () => {
    const feed = subscribe(b, `notifs_${b.id}`, [
      { event: "INSERT", table: "notifications", filter: `user_id=eq.${b.id}` },
      { event: "DELETE", table: "notifications" },
    ]);
    const witness = subscribe(b, "witness", [{ event: "INSERT", table: "notifications" }]);
    await Promise.all([feed.joined, witness.joined]);
    const ids = feed.channel.bindings.postgres_changes.map((x) => x.id);
    assert.equal(ids.length, 2);
    assert.notEqual(ids[0], ids[1]);
    await b.client.removeChannel(feed.channel);
    await teamWithPrivateCode(b, "Quiet", "2345-6789-ABCD");
    await a.client.rpc("redeem_join_code", { code: "2345-6789-ABCD" });
    await until(() => witness.events.length === 1, "the witness's notification");
    assert.equal(feed.events.length, 0);
  });

  test("a token sent on an open channel decides its deliveries from then on", async () => {
    await a.client.from("profiles").insert({ id: a.id, display_name: "Ada" });
    const bob = subscribe(b, "profiles_public_updates", [{ event: "UPDATE", table: "profiles_public" }]);
    const witness = subscribe(a, "profiles_public_updates", [{ event: "UPDATE", table: "profiles_public" }]);
    await Promise.all([bob.joined, witness.joined]);

    await b.client.realtime.setAuth("not-a-token");
    await a.client.from("profiles").update({ display_name: "Ada 2" }).eq("id", a.id);
    await until(() => witness.events.length === 1, "the first update");
    assert.equal(bob.events.length, 0);

    await b.client.realtime.setAuth(b.session.access_token);
    await a.client.from("profiles").update({ display_name: "Ada 3" }).eq("id", a.id);
    await until(() => witness.events.length === 2 && bob.events.length === 1, "the second update");
    assert.equal(bob.events[0].new.display_name, "Ada 3");
  });

  test("a join for a table outside the schema is refused", async () => {
    const bad = b.client.channel("bad").on("postgres_changes", { event: "*", schema: "public", table: "nope" }, () => {});
    const status = await new Promise((resolve) => bad.subscribe((s) => s !== "SUBSCRIBED" && resolve(s)));
    assert.equal(status, "CHANNEL_ERROR");
    await b.client.removeChannel(bad);
  });
});
