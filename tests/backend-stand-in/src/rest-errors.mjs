// Errors in the table interface's JSON shape ({code, message, details, hint}) with its HTTP statuses.
import { QueryError } from "./rest-query.mjs";

export class RestError extends Error {
  constructor(status, code, message, details = null, hint = null) {
    super(message);
    Object.assign(this, { status, code, details, hint });
  }
}

// SQLSTATE → HTTP status, as the hosted table interface answers them.
function statusOfSqlState(code, role) {
  // PTnnn: a function of ours chose the HTTP status itself (e.g. PT429 for a rate limit).
  if (/^PT[1-5]\d\d$/.test(code)) return Number(code.slice(2));
  if (code === "42501") return role === "anon" ? 401 : 403;
  if (code === "23503" || code === "23505") return 409;
  if (code === "25006") return 405;
  if (code === "P0001") return 400;
  if (code === "42883" || code === "42P01") return 404;
  const cls = code.slice(0, 2);
  if (cls === "08" || cls === "53") return 503;
  if (cls === "28" || cls === "0L" || cls === "0P") return 403;
  if (["09", "25", "2D", "38", "39", "3B", "40", "54", "55", "57", "58", "F0", "HV", "P0", "XX"].includes(cls)) return 500;
  return 400;
}

/** { status, body } for anything a request handler threw. */
export function errorAnswer(e, role) {
  if (e instanceof RestError)
    return { status: e.status, body: { code: e.code, details: e.details ?? null, hint: e.hint ?? null, message: e.message } };
  if (e instanceof QueryError)
    return { status: 400, body: { code: "PGRST100", details: e.details ?? null, hint: null, message: e.message } };
  if (typeof e?.code === "string" && /^[0-9A-Z]{5}$/.test(e.code))
    return {
      status: statusOfSqlState(e.code, role),
      body: { code: e.code, details: e.detail ?? null, hint: e.hint ?? null, message: e.message },
    };
  return { status: 500, body: { code: "PGRST000", details: null, hint: null, message: String(e?.message ?? e) } };
}
