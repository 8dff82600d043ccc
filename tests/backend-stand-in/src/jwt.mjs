// HS256 JSON web tokens: signing and checking the access tokens the stand-in hands out.
import { createHmac, timingSafeEqual } from "node:crypto";

const b64url = (buf) => Buffer.from(buf).toString("base64url");

export function signJwt(claims, secret) {
  const head = b64url(JSON.stringify({ alg: "HS256", typ: "JWT" }));
  const body = b64url(JSON.stringify(claims));
  const sig = createHmac("sha256", secret).update(`${head}.${body}`).digest("base64url");
  return `${head}.${body}.${sig}`;
}

/** { claims } for a well-signed, unexpired token, otherwise { error } naming why. */
export function verifyJwt(token, secret, nowSeconds = Math.floor(Date.now() / 1000)) {
  const parts = typeof token === "string" ? token.split(".") : [];
  if (parts.length !== 3) return { error: "malformed" };
  let header, claims;
  try {
    header = JSON.parse(Buffer.from(parts[0], "base64url").toString("utf8"));
    claims = JSON.parse(Buffer.from(parts[1], "base64url").toString("utf8"));
  } catch {
    return { error: "malformed" };
  }
  // Only our own algorithm: accepting "none" or another alg would let anyone mint tokens.
  if (header?.alg !== "HS256" || typeof claims !== "object" || claims === null) return { error: "malformed" };
  const want = createHmac("sha256", secret).update(`${parts[0]}.${parts[1]}`).digest();
  const got = Buffer.from(parts[2], "base64url");
  if (got.length !== want.length || !timingSafeEqual(got, want)) return { error: "signature" };
  if (typeof claims.exp === "number" && claims.exp <= nowSeconds) return { error: "expired" };
  return { claims };
}
