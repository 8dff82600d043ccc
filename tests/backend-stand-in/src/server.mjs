// The stand-in server: account, table and live-feed interfaces on one loopback port, plus test controls.
import { createServer } from "node:http";
import { handleAuth, makeSessionStore } from "./auth-routes.mjs";
import { loadCatalogue } from "./catalogue.mjs";
import { installChangeTriggers, listenForChanges } from "./changes.mjs";
import { makePool } from "./db.mjs";
import { readJson, send } from "./http.mjs";
import { callerOf, makeKeys } from "./keys.mjs";
import { attachRealtime } from "./realtime.mjs";
import { snapshotDatabase } from "./reset.mjs";
import { handleRest } from "./rest-routes.mjs";

/**
 * Starts a stand-in over the database at `connection` (pg client settings). Options: jwtSecret (else
 * random), jwtExpirySeconds (3600), confirmEmail (false), port (0: any free one).
 */
export async function startStandIn({ connection, jwtSecret, jwtExpirySeconds = 3600, confirmEmail = false, port = 0 }) {
  const pool = makePool(connection);
  await installChangeTriggers(pool);
  const restore = await snapshotDatabase(pool);
  const ctx = {
    pool,
    keys: makeKeys(jwtSecret),
    config: { jwtExpirySeconds, confirmEmail },
    catalogue: await loadCatalogue(pool),
    sessions: makeSessionStore(),
    url: "",
  };

  const server = createServer((req, res) => {
    route(ctx, req, res, { restore }).catch((e) => {
      console.error("stand-in: request failed:", e?.message ?? e);
      if (!res.headersSent) send(req, res, 500, { code: "PGRST000", message: "stand-in failure", details: null, hint: null });
      else res.end();
    });
  });
  const realtime = attachRealtime(ctx, server);
  const listener = await listenForChanges(connection, (change) => realtime.deliver(change));

  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", resolve);
  });
  ctx.url = `http://127.0.0.1:${server.address().port}`;

  return {
    url: ctx.url,
    anonKey: ctx.keys.anonKey,
    serviceKey: ctx.keys.serviceKey,
    async close() {
      realtime.close();
      server.closeAllConnections?.();
      await new Promise((r) => server.close(() => r()));
      await listener.close();
      await pool.end();
    },
  };
}

async function route(ctx, req, res, controls) {
  const url = new URL(req.url, ctx.url || "http://127.0.0.1");
  if (req.method === "OPTIONS") return send(req, res, 204);
  const caller = callerOf(req.headers, url.searchParams, ctx.keys);
  if (caller.error === "invalid_api_key")
    return send(req, res, 401, { message: "Invalid API key", hint: "Double check your project API key." });

  if (url.pathname.startsWith("/auth/v1/")) return handleAuth(ctx, req, res, url);
  if (url.pathname === "/rest/v1" || url.pathname.startsWith("/rest/v1/")) {
    if (caller.error)
      return send(req, res, 401, {
        code: caller.error === "jwt_expired" ? "PGRST303" : "PGRST301",
        details: null,
        hint: null,
        message: caller.error === "jwt_expired" ? "JWT expired" : "JWT could not be decoded",
      });
    return handleRest(ctx, req, res, url, caller);
  }
  if (url.pathname.startsWith("/_standin/")) {
    if (caller.role !== "service_role") return send(req, res, 403, { message: "test controls need the service key" });
    return handleControl(ctx, req, res, url, controls);
  }
  return send(req, res, 404, { message: "no route " + url.pathname });
}

// Test controls: put the data back as seeded, change account settings, read the catalogue again.
async function handleControl(ctx, req, res, url, { restore }) {
  const what = `${req.method} ${url.pathname}`;
  if (what === "POST /_standin/reset") {
    await restore();
    ctx.sessions.tokens.clear();
    ctx.sessions.sessions.clear();
    return send(req, res, 204);
  }
  if (what === "PUT /_standin/config") {
    const { value, error } = await readJson(req);
    if (error || typeof value !== "object" || value === null) return send(req, res, 400, { message: error ?? "want an object" });
    if (value.confirm_email !== undefined) ctx.config.confirmEmail = Boolean(value.confirm_email);
    if (value.jwt_expiry_seconds !== undefined) {
      const s = Number(value.jwt_expiry_seconds);
      if (!Number.isInteger(s) || s < 1) return send(req, res, 400, { message: "jwt_expiry_seconds wants a whole number ≥ 1" });
      ctx.config.jwtExpirySeconds = s;
    }
    return send(req, res, 200, { confirm_email: ctx.config.confirmEmail, jwt_expiry_seconds: ctx.config.jwtExpirySeconds });
  }
  if (what === "POST /_standin/reload") {
    ctx.catalogue = await loadCatalogue(ctx.pool);
    return send(req, res, 204);
  }
  return send(req, res, 404, { message: "no control " + url.pathname });
}
