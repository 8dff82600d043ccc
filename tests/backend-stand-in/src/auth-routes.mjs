// The account interface under /auth/v1: sign-up, password and refresh-token grants, the user, sign-out.
import { randomBytes, randomUUID } from "node:crypto";
import { readJson, send } from "./http.mjs";
import { callerOfToken } from "./keys.mjs";
import { signJwt } from "./jwt.mjs";
import { hashPassword, verifyPassword } from "./passwords.mjs";

const EMAIL = /^[^@\s]+@[^@\s]+\.[^@\s]+$/;
const MIN_PASSWORD = 6;
const REUSE_SECONDS = 10; // a refresh token may be presented again this long after it was rotated

const USER_FIELDS = `id::text AS id, email, encrypted_password, raw_user_meta_data::text AS meta, raw_app_meta_data::text AS app,
  to_json(email_confirmed_at) #>> '{}' AS confirmed_at, to_json(last_sign_in_at) #>> '{}' AS last_sign_in_at,
  to_json(created_at) #>> '{}' AS created_at, to_json(updated_at) #>> '{}' AS updated_at`;

function authError(req, res, status, errorCode, msg, extra = {}) {
  send(req, res, status, { code: status, error_code: errorCode, msg, ...extra });
}

function userJson(row) {
  const app = { provider: "email", providers: ["email"], ...JSON.parse(row.app || "{}") };
  return {
    id: row.id,
    aud: "authenticated",
    role: "authenticated",
    email: row.email,
    email_confirmed_at: row.confirmed_at ?? undefined,
    phone: "",
    confirmed_at: row.confirmed_at ?? undefined,
    last_sign_in_at: row.last_sign_in_at ?? undefined,
    app_metadata: app,
    user_metadata: JSON.parse(row.meta || "{}"),
    identities: [],
    created_at: row.created_at,
    updated_at: row.updated_at,
    is_anonymous: false,
  };
}

/** Refresh tokens and sessions live in memory: one stand-in run is one short test. */
export function makeSessionStore() {
  return { tokens: new Map(), sessions: new Map() };
}

function issueSession(ctx, user, sessionId) {
  const now = Math.floor(Date.now() / 1000);
  const expiresIn = ctx.config.jwtExpirySeconds;
  const claims = {
    aud: "authenticated",
    iss: ctx.url + "/auth/v1",
    sub: user.id,
    email: user.email,
    phone: "",
    role: "authenticated",
    aal: "aal1",
    session_id: sessionId,
    is_anonymous: false,
    app_metadata: user.app_metadata,
    user_metadata: user.user_metadata,
    iat: now,
    exp: now + expiresIn,
  };
  const refreshToken = randomBytes(18).toString("base64url");
  ctx.sessions.sessions.set(sessionId, { userId: user.id, active: true });
  ctx.sessions.tokens.set(refreshToken, { sessionId, userId: user.id, rotatedAt: null });
  return {
    access_token: signJwt(claims, ctx.keys.jwtSecret),
    token_type: "bearer",
    expires_in: expiresIn,
    expires_at: now + expiresIn,
    refresh_token: refreshToken,
    user,
  };
}

async function userById(ctx, id) {
  const r = await ctx.pool.query(`SELECT ${USER_FIELDS} FROM auth.users WHERE id = $1`, [id]);
  return r.rows[0];
}

async function signUp(ctx, req, res, body) {
  const email = String(body?.email ?? "").trim().toLowerCase();
  const password = String(body?.password ?? "");
  if (!email) return authError(req, res, 400, "validation_failed", "To signup, please provide your email");
  if (!EMAIL.test(email)) return authError(req, res, 400, "validation_failed", "Unable to validate email address: invalid format");
  if (password.length < MIN_PASSWORD)
    return authError(req, res, 422, "weak_password", `Password should be at least ${MIN_PASSWORD} characters.`, {
      weak_password: { reasons: ["length"] },
    });
  const meta = body?.data && typeof body.data === "object" && !Array.isArray(body.data) ? body.data : {};
  const hash = await hashPassword(password);
  const confirmed = !ctx.config.confirmEmail;
  const inserted = await ctx.pool.query(
    `INSERT INTO auth.users (id, email, encrypted_password, raw_user_meta_data, raw_app_meta_data, email_confirmed_at, created_at, updated_at)
     SELECT $1, $2, $3, $4::jsonb, '{"provider":"email","providers":["email"]}'::jsonb, CASE WHEN $5 THEN now() END, now(), now()
      WHERE NOT EXISTS (SELECT 1 FROM auth.users WHERE lower(email) = $2)
     RETURNING ${USER_FIELDS}`,
    [randomUUID(), email, hash, JSON.stringify(meta), confirmed],
  );
  if (!inserted.rows.length) return authError(req, res, 422, "user_already_exists", "User already registered");
  const user = userJson(inserted.rows[0]);
  if (!confirmed) return send(req, res, 200, user);
  await ctx.pool.query("UPDATE auth.users SET last_sign_in_at = now() WHERE id = $1", [user.id]);
  return send(req, res, 200, issueSession(ctx, user, randomUUID()));
}

async function passwordGrant(ctx, req, res, body) {
  const email = String(body?.email ?? "").trim().toLowerCase();
  const password = String(body?.password ?? "");
  const r = await ctx.pool.query(`SELECT ${USER_FIELDS} FROM auth.users WHERE lower(email) = $1`, [email]);
  const row = r.rows[0];
  if (!row || !(await verifyPassword(password, row.encrypted_password)))
    return authError(req, res, 400, "invalid_credentials", "Invalid login credentials");
  if (!row.confirmed_at) return authError(req, res, 400, "email_not_confirmed", "Email not confirmed");
  const updated = await ctx.pool.query(`UPDATE auth.users SET last_sign_in_at = now() WHERE id = $1 RETURNING ${USER_FIELDS}`, [row.id]);
  return send(req, res, 200, issueSession(ctx, userJson(updated.rows[0]), randomUUID()));
}

async function refreshGrant(ctx, req, res, body) {
  const token = String(body?.refresh_token ?? "");
  const entry = ctx.sessions.tokens.get(token);
  const session = entry && ctx.sessions.sessions.get(entry.sessionId);
  if (!entry || !session?.active)
    return authError(req, res, 400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
  const now = Date.now() / 1000;
  if (entry.rotatedAt !== null && now - entry.rotatedAt > REUSE_SECONDS)
    return authError(req, res, 400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
  const row = await userById(ctx, entry.userId);
  if (!row) return authError(req, res, 400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
  if (entry.rotatedAt === null) entry.rotatedAt = now;
  return send(req, res, 200, issueSession(ctx, userJson(row), entry.sessionId));
}

// The signed-in caller of /user and /logout, or an answer already sent.
async function sessionUser(ctx, req, res) {
  const m = /^Bearer\s+(\S+)$/i.exec(req.headers.authorization ?? "");
  const caller = m ? callerOfToken(m[1], ctx.keys) : { error: "missing" };
  if (caller.error || caller.role !== "authenticated") {
    authError(req, res, 403, "bad_jwt", "invalid JWT: unable to parse or verify signature, token is expired or malformed");
    return null;
  }
  const session = ctx.sessions.sessions.get(caller.claims.session_id);
  if (!session?.active) {
    authError(req, res, 403, "session_not_found", "Session from session_id claim in JWT does not exist");
    return null;
  }
  const row = await userById(ctx, caller.claims.sub);
  if (!row) {
    authError(req, res, 403, "user_not_found", "User from sub claim in JWT does not exist");
    return null;
  }
  return { row, claims: caller.claims };
}

async function updateUser(ctx, req, res, body) {
  const who = await sessionUser(ctx, req, res);
  if (!who) return;
  const sets = ["updated_at = now()"];
  const params = [who.row.id];
  if (body?.data !== undefined) {
    if (typeof body.data !== "object" || body.data === null || Array.isArray(body.data))
      return authError(req, res, 400, "validation_failed", "data must be an object");
    params.push(JSON.stringify(body.data));
    sets.push(`raw_user_meta_data = raw_user_meta_data || $${params.length}::jsonb`);
  }
  if (body?.password !== undefined) {
    const password = String(body.password);
    if (password.length < MIN_PASSWORD)
      return authError(req, res, 422, "weak_password", `Password should be at least ${MIN_PASSWORD} characters.`, {
        weak_password: { reasons: ["length"] },
      });
    params.push(await hashPassword(password));
    sets.push(`encrypted_password = $${params.length}`);
  }
  if (body?.email !== undefined) {
    const email = String(body.email).trim().toLowerCase();
    if (!EMAIL.test(email)) return authError(req, res, 400, "validation_failed", "Unable to validate email address: invalid format");
    const taken = await ctx.pool.query("SELECT 1 FROM auth.users WHERE lower(email) = $1 AND id <> $2", [email, who.row.id]);
    if (taken.rows.length) return authError(req, res, 422, "email_exists", "A user with this email address has already been registered");
    params.push(email);
    sets.push(`email = $${params.length}`);
  }
  const r = await ctx.pool.query(`UPDATE auth.users SET ${sets.join(", ")} WHERE id = $1 RETURNING ${USER_FIELDS}`, params);
  return send(req, res, 200, userJson(r.rows[0]));
}

async function logout(ctx, req, res, url) {
  const who = await sessionUser(ctx, req, res);
  if (!who) return;
  const scope = url.searchParams.get("scope") ?? "global";
  for (const [id, s] of ctx.sessions.sessions) {
    const mine = id === who.claims.session_id;
    if (s.userId === who.row.id && (scope === "global" || (scope === "local" && mine) || (scope === "others" && !mine)))
      s.active = false;
  }
  return send(req, res, 204);
}

export async function handleAuth(ctx, req, res, url) {
  const path = url.pathname.slice("/auth/v1".length);
  const route = `${req.method} ${path}`;
  if (route === "GET /health") return send(req, res, 200, { name: "stand-in", description: "account interface" });
  if (route === "GET /settings")
    return send(req, res, 200, { external: { email: true }, disable_signup: false, mailer_autoconfirm: !ctx.config.confirmEmail });
  if (route === "GET /user") {
    const who = await sessionUser(ctx, req, res);
    return who && send(req, res, 200, userJson(who.row));
  }
  if (route === "POST /logout") return logout(ctx, req, res, url);
  const { value: body, error } = req.method === "GET" ? {} : await readJson(req);
  if (error) return authError(req, res, 400, "bad_json", error);
  if (route === "POST /signup") return signUp(ctx, req, res, body);
  if (route === "PUT /user") return updateUser(ctx, req, res, body);
  if (route === "POST /token") {
    const grant = url.searchParams.get("grant_type");
    if (grant === "password") return passwordGrant(ctx, req, res, body);
    if (grant === "refresh_token") return refreshGrant(ctx, req, res, body);
    return authError(req, res, 400, "unsupported_grant_type", "unsupported_grant_type");
  }
  return authError(req, res, 404, "not_found", "Not found");
}
