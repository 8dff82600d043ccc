// Test support: a stand-in over a fresh copy of the template database, and the unchanged supabase-js client.
import { randomBytes } from "node:crypto";
import WebSocket from "ws";
import { adminQuery, copyDatabase, dropDatabase } from "../src/database-copy.mjs";
import { startStandIn } from "../src/server.mjs";

const { createClient } = await import(new URL("../../../web/node_modules/@supabase/supabase-js/dist/index.mjs", import.meta.url));

function template() {
  const t = process.env.VANTORO_STANDIN_TEMPLATE;
  if (!t) throw new Error("VANTORO_STANDIN_TEMPLATE is not set: run the tests through tests/backend-stand-in/with-backend.sh");
  return t;
}

/** A stand-in over its own copy of the template database. */
export async function startTestBackend(options = {}) {
  const database = "standin_test_" + randomBytes(6).toString("hex");
  await copyDatabase(database, template());
  try {
    const standIn = await startStandIn({ connection: { database }, ...options });
    const control = (method, path, body) =>
      fetch(standIn.url + path, {
        method,
        headers: { apikey: standIn.serviceKey, authorization: `Bearer ${standIn.serviceKey}`, "content-type": "application/json" },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
    const clients = [];
    // Open live-feed sockets would keep the test process (and their reconnect timers) alive.
    const closeClients = async () => {
      for (const c of clients.splice(0)) {
        await c.removeAllChannels();
        c.realtime.disconnect();
      }
    };
    return {
      ...standIn,
      database,
      /** A client as a page makes it; sessions stay in memory. */
      client() {
        const c = createClient(standIn.url, standIn.anonKey, {
          auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
          realtime: { transport: WebSocket, params: { eventsPerSecond: 10 } },
        });
        clients.push(c);
        return c;
      },
      /** A client signed up as a fresh account. */
      async user(name) {
        const client = this.client();
        const email = `${name}-${randomBytes(3).toString("hex")}@example.test`;
        const { data, error } = await client.auth.signUp({ email, password: "correct horse 1", options: { data: { kind: "normal" } } });
        if (error) throw error;
        return { client, email, id: data.user.id, session: data.session };
      },
      sql: (text) => adminQuery(text, database),
      reset: async () => {
        await closeClients();
        const r = await control("POST", "/_standin/reset");
        if (r.status !== 204) throw new Error("reset failed: " + r.status);
      },
      configure: async (settings) => {
        const r = await control("PUT", "/_standin/config", settings);
        if (r.status !== 200) throw new Error("configure failed: " + (await r.text()));
      },
      async close() {
        await closeClients();
        await standIn.close();
        await dropDatabase(database);
      },
    };
  } catch (e) {
    await dropDatabase(database).catch(() => {});
    throw e;
  }
}

/** Collects events; `promise` resolves with the first value `take` gives for one of them. */
export function waitFor(take, timeoutMs = 5000) {
  const seen = [];
  let resolve, reject;
  const promise = new Promise((res, rej) => ((resolve = res), (reject = rej)));
  const timer = setTimeout(() => reject(new Error("timed out; saw " + JSON.stringify(seen))), timeoutMs);
  return {
    promise,
    seen,
    push(event) {
      seen.push(event);
      const v = take(event);
      if (v !== undefined) {
        clearTimeout(timer);
        resolve(v);
      }
    },
  };
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
