// Live feeds: the Phoenix channel protocol at /realtime/v1/websocket for postgres_changes bindings.
import { WebSocketServer } from "ws";
import { quoteIdent as q } from "./catalogue.mjs";
import { asCaller } from "./db.mjs";
import { callerOfToken } from "./keys.mjs";

const FILTER_OPS = new Set(["eq", "neq", "lt", "lte", "gt", "gte", "in"]);

// "col=op.value" as the client writes a binding's filter.
function parseFilter(text, table) {
  if (text === undefined || text === null || text === "") return { filter: null };
  const m = /^([^=]+)=([a-z]+)\.(.*)$/s.exec(text);
  if (!m || !FILTER_OPS.has(m[2])) return { error: `invalid filter "${text}"` };
  if (!table.columns.has(m[1])) return { error: `unknown column "${m[1]}" in filter` };
  let value = m[3];
  if (m[2] === "in") value = value.replace(/^\(|\)$/g, "").split(",").map((v) => v.trim());
  return { filter: { column: m[1], op: m[2], value } };
}

function filterMatches(filter, row) {
  if (!filter) return true;
  if (!row || !(filter.column in row)) return false;
  const v = row[filter.column] === null ? null : String(row[filter.column]);
  const want = filter.value;
  switch (filter.op) {
    case "eq": return v === want;
    case "neq": return v !== null && v !== want;
    case "in": return want.includes(v);
    default: {
      if (v === null) return false;
      const a = Number(v), b = Number(want);
      const [x, y] = Number.isNaN(a) || Number.isNaN(b) ? [v, want] : [a, b];
      return filter.op === "lt" ? x < y : filter.op === "lte" ? x <= y : filter.op === "gt" ? x > y : x >= y;
    }
  }
}

function codec(vsn) {
  if (vsn === "2.0.0")
    return {
      decode: (text) => {
        const [join_ref, ref, topic, event, payload] = JSON.parse(text);
        return { join_ref, ref, topic, event, payload };
      },
      encode: (m) => JSON.stringify([m.join_ref ?? null, m.ref ?? null, m.topic, m.event, m.payload]),
    };
  return { decode: (text) => JSON.parse(text), encode: (m) => JSON.stringify(m) };
}

export function attachRealtime(ctx, server) {
  const wss = new WebSocketServer({ noServer: true, maxPayload: 1 << 20 });
  const sockets = new Set();
  let nextBindingId = 1;

  server.on("upgrade", (req, socket, head) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const apikey = url.searchParams.get("apikey") ?? req.headers.apikey;
    if (url.pathname !== "/realtime/v1/websocket" || (apikey !== ctx.keys.anonKey && apikey !== ctx.keys.serviceKey)) {
      socket.end("HTTP/1.1 401 Unauthorized\r\nConnection: close\r\n\r\n");
      return;
    }
    wss.handleUpgrade(req, socket, head, (ws) => onSocket(ws, url.searchParams.get("vsn")));
  });

  function onSocket(ws, vsn) {
    const { encode, decode } = codec(vsn);
    const conn = { ws, encode, channels: new Map() };
    sockets.add(conn);
    const push = (m) => ws.readyState === ws.OPEN && ws.send(encode(m));
    const reply = (m, status, response) =>
      push({ join_ref: m.join_ref, ref: m.ref, topic: m.topic, event: "phx_reply", payload: { status, response } });

    ws.on("message", (data) => {
      let m;
      try {
        m = decode(String(data));
      } catch {
        return;
      }
      if (m.topic === "phoenix" && m.event === "heartbeat") return reply(m, "ok", {});
      if (m.event === "phx_join") return join(m);
      const channel = conn.channels.get(m.topic);
      if (m.event === "phx_leave") {
        conn.channels.delete(m.topic);
        reply(m, "ok", {});
        return push({ join_ref: m.join_ref, ref: m.ref, topic: m.topic, event: "phx_close", payload: {} });
      }
      if (m.event === "access_token" && channel) {
        const who = callerOfToken(m.payload?.access_token, ctx.keys);
        channel.caller = who.error ? null : who; // a bad or expired token stops deliveries
        if (who.error)
          push({ join_ref: channel.joinRef, topic: m.topic, event: "system",
                 payload: { status: "error", extension: "system", message: "Invalid token", channel: channel.name } });
        return;
      }
      if (m.ref) reply(m, "ok", {});
    });
    ws.on("close", () => sockets.delete(conn));
    ws.on("error", () => sockets.delete(conn));

    function join(m) {
      const token = m.payload?.access_token;
      const who = token ? callerOfToken(token, ctx.keys) : { role: "anon", claims: { role: "anon" } };
      if (who.error) return reply(m, "error", { reason: "Invalid JWT: " + who.error });
      const bindings = [];
      for (const b of m.payload?.config?.postgres_changes ?? []) {
        const table = b.schema === ctx.catalogue.schema ? ctx.catalogue.tables.get(b.table) : undefined;
        if (!table) return reply(m, "error", { reason: `Unable to subscribe to changes of ${b.schema}.${b.table}` });
        const event = String(b.event ?? "*").toUpperCase();
        if (!["*", "INSERT", "UPDATE", "DELETE"].includes(event)) return reply(m, "error", { reason: `invalid event "${b.event}"` });
        const parsed = parseFilter(b.filter, table);
        if (parsed.error) return reply(m, "error", { reason: parsed.error });
        bindings.push({ id: nextBindingId++, event, schema: b.schema, table: b.table, filterText: b.filter, filter: parsed.filter });
      }
      conn.channels.set(m.topic, { name: m.topic.replace(/^realtime:/, ""), joinRef: m.join_ref ?? m.ref, caller: who, bindings });
      reply(m, "ok", {
        postgres_changes: bindings.map((b) => ({ id: b.id, event: b.event, schema: b.schema, table: b.table, ...(b.filterText ? { filter: b.filterText } : {}) })),
      });
    }
  }

  // The row as this caller may read it now, or null.
  async function rowAs(caller, table, key) {
    const cols = Object.keys(key);
    if (!cols.length || !cols.every((c) => table.columns.has(c))) return null;
    const where = cols.map((c, i) => `t.${q(c)} = $${i + 1}`).join(" AND ");
    const values = cols.map((c) => (typeof key[c] === "string" ? key[c] : JSON.stringify(key[c])));
    const sql = `SELECT to_json(t)::text AS row FROM ${q(ctx.catalogue.schema)}.${q(table.name)} t WHERE ${where}`;
    const r = await asCaller(ctx.pool, caller, (db) => db.query(sql, values));
    return r.rows[0] ? JSON.parse(r.rows[0].row) : null;
  }

  async function deliver(change) {
    const table = change.schema === ctx.catalogue.schema ? ctx.catalogue.tables.get(change.table) : undefined;
    if (!table) return;
    const columns = [...table.columns.values()].map((c) => ({ name: c.name, type: c.typname }));
    const now = Math.floor(Date.now() / 1000);
    for (const conn of sockets) {
      for (const [topic, channel] of conn.channels) {
        const caller = channel.caller;
        if (!caller || (typeof caller.claims.exp === "number" && caller.claims.exp <= now)) continue;
        const bindings = channel.bindings.filter(
          (b) => b.schema === change.schema && b.table === change.table && (b.event === "*" || b.event === change.type),
        );
        if (!bindings.length) continue;
        let record = null;
        let ids;
        if (change.type === "DELETE") {
          // A deleted row can no longer be read under the access rules; only its key is sent.
          ids = bindings.filter((b) => !b.filter || filterMatches(b.filter, change.old ?? change.key)).map((b) => b.id);
        } else {
          record = await rowAs(caller, table, change.key);
          if (!record) continue; // not readable by this subscriber
          ids = bindings.filter((b) => filterMatches(b.filter, record)).map((b) => b.id);
        }
        if (!ids.length || !conn.channels.has(topic)) continue;
        const payload = {
          ids,
          data: {
            schema: change.schema,
            table: change.table,
            commit_timestamp: new Date(change.at).toISOString(),
            type: change.type,
            columns,
            record: record ?? {},
            old_record: change.type === "INSERT" ? {} : change.key,
            errors: null,
          },
        };
        if (conn.ws.readyState === conn.ws.OPEN)
          conn.ws.send(conn.encode({ join_ref: channel.joinRef, ref: null, topic, event: "postgres_changes", payload }));
      }
    }
  }

  return {
    deliver,
    close() {
      for (const c of sockets) c.ws.terminate();
      sockets.clear();
      wss.close();
    },
  };
}
