// The per-run project keys and who a request speaks for (anon, a signed-in user, or the service).
import { randomBytes } from "node:crypto";
import { verifyJwt } from "./jwt.mjs";

const KEY_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";

function randomKey(prefix, length) {
  const bytes = randomBytes(length);
  let out = prefix;
  for (const b of bytes) out += KEY_ALPHABET[b % KEY_ALPHABET.length];
  return out;
}

/** Fresh secrets for one run; the JWT secret may be given (a setting), never built in. */
export function makeKeys(jwtSecret) {
  return {
    jwtSecret: jwtSecret || randomBytes(32).toString("base64url"),
    // Shaped like the hosted service's publishable and secret keys.
    anonKey: randomKey("sb_publishable_", 31),
    serviceKey: randomKey("sb_secret_", 31),
  };
}

function bearer(headers) {
  const m = /^Bearer\s+(\S+)$/i.exec(headers.authorization ?? "");
  return m ? m[1] : undefined;
}

/**
 * The caller of a request: { role, claims } or { status, error } when the key or token is refused.
 * Role "service_role" is only for the stand-in's own test controls.
 */
export function callerOf(headers, searchParams, keys) {
  const apikey = headers.apikey ?? searchParams?.get("apikey");
  if (apikey !== keys.anonKey && apikey !== keys.serviceKey) return { status: 401, error: "invalid_api_key" };
  const token = bearer(headers) ?? apikey;
  if (token === keys.anonKey) return { role: "anon", claims: { role: "anon" } };
  if (token === keys.serviceKey) return { role: "service_role", claims: { role: "service_role" } };
  return callerOfToken(token, keys);
}

export function callerOfToken(token, keys) {
  if (token === keys.anonKey) return { role: "anon", claims: { role: "anon" } };
  const { claims, error } = verifyJwt(token, keys.jwtSecret);
  if (error) return { status: 401, error: error === "expired" ? "jwt_expired" : "jwt_invalid" };
  if (claims.role !== "authenticated" && claims.role !== "anon") return { status: 401, error: "jwt_invalid" };
  return { role: claims.role, claims };
}
