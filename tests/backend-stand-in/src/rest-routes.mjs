// The table interface under /rest/v1: reads, writes, counts and function calls as the caller.
import { asCaller } from "./db.mjs";
import { readJson, send } from "./http.mjs";
import { errorAnswer, RestError } from "./rest-errors.mjs";
import { parsePrefer, parseQuery } from "./rest-query.mjs";
import { countSql, deleteSql, insertSql, readSql, rpcSql, updateSql } from "./rest-sql.mjs";

const singularWanted = (req) => String(req.headers.accept ?? "").includes("application/vnd.pgrst.object+json");

function notOneRow(n) {
  return new RestError(
    406,
    "PGRST116",
    "JSON object requested, multiple (or no) rows returned",
    `The result contains ${n} rows`,
  );
}

// Range: 0-9 (a header the client may send instead of limit/offset).
function applyRangeHeader(req, query) {
  const m = /^(\d+)-(\d*)$/.exec(String(req.headers.range ?? "").trim());
  if (!m || query.limit !== undefined || query.offset !== undefined) return;
  query.offset = Number(m[1]);
  if (m[2] !== "") query.limit = Number(m[2]) - Number(m[1]) + 1;
}

function contentRange(offset, n, total) {
  const span = n > 0 ? `${offset}-${offset + n - 1}` : "*";
  return `${span}/${total ?? "*"}`;
}

export async function handleRest(ctx, req, res, url, caller) {
  const path = decodeURIComponent(url.pathname.slice("/rest/v1".length)).replace(/^\/+/, "");
  try {
    if (path === "") return send(req, res, 200, { swagger: "2.0", info: { title: "stand-in" }, paths: {} });
    if (path.startsWith("rpc/")) return await handleRpc(ctx, req, res, url, caller, path.slice(4));
    if (path.includes("/")) throw new RestError(404, "PGRST125", `Invalid path specified in request URL`);
    return await handleTable(ctx, req, res, url, caller, path);
  } catch (e) {
    const { status, body } = errorAnswer(e, caller.role);
    return send(req, res, status, body);
  }
}

async function handleTable(ctx, req, res, url, caller, table) {
  const query = parseQuery(url.searchParams);
  const prefer = parsePrefer(req.headers.prefer);
  const singular = singularWanted(req);
  const method = req.method;

  if (method === "GET" || method === "HEAD") {
    applyRangeHeader(req, query);
    const read = readSql(ctx.catalogue, table, query);
    const count = prefer.count ? countSql(ctx.catalogue, table, query) : null;
    const { body, n, total } = await asCaller(ctx.pool, caller, async (db) => {
      // A HEAD answer has no body: only the count is worth reading.
      const r = method === "HEAD" ? { body: "", n: 0 } : (await db.query(read.sql, read.params)).rows[0];
      const t = count ? (await db.query(count.sql, count.params)).rows[0].total : undefined;
      return { body: r.body, n: r.n, total: t };
    });
    const headers = { "Content-Range": contentRange(query.offset ?? 0, n, total) };
    if (singular) {
      if (n !== 1) throw notOneRow(n);
      return send(req, res, 200, JSON.stringify(JSON.parse(body)[0]), headers);
    }
    return send(req, res, 200, body, { ...headers, "Content-Type": "application/json; charset=utf-8" });
  }

  const representation = prefer.return === "representation";
  let stmt;
  if (method === "POST") {
    const { value, error } = await readJson(req);
    if (error) throw new RestError(400, "PGRST102", error);
    const rows = Array.isArray(value) ? value : [value ?? {}];
    if (!rows.every((r) => r && typeof r === "object" && !Array.isArray(r)))
      throw new RestError(400, "PGRST102", "All object keys must match");
    const upsert = prefer.resolution === "merge-duplicates" || prefer.resolution === "ignore-duplicates";
    stmt = insertSql(ctx.catalogue, table, query, rows, {
      upsert,
      ignoreDuplicates: prefer.resolution === "ignore-duplicates",
      missingDefault: prefer.missing === "default",
    });
  } else if (method === "PATCH") {
    const { value, error } = await readJson(req);
    if (error) throw new RestError(400, "PGRST102", error);
    if (!value || typeof value !== "object" || Array.isArray(value))
      throw new RestError(400, "PGRST102", "A patch must be one JSON object");
    stmt = updateSql(ctx.catalogue, table, query, value);
  } else if (method === "DELETE") {
    stmt = deleteSql(ctx.catalogue, table, query);
  } else {
    throw new RestError(405, "PGRST117", `Unsupported HTTP method: ${method}`);
  }

  const { body, n } = stmt
    ? await asCaller(ctx.pool, caller, async (db) => {
        const r = (await db.query(stmt.sql, stmt.params)).rows[0];
        // A singular answer that does not hold exactly one row undoes the write.
        if (singular && representation && r.n !== 1) throw notOneRow(r.n);
        return r;
      })
    : { body: "[]", n: 0 };
  const status = method === "POST" ? 201 : representation ? 200 : 204;
  const headers = { "Content-Range": contentRange(0, n, prefer.count ? n : undefined) };
  if (!representation) return send(req, res, status, undefined, headers);
  const text = singular ? JSON.stringify(JSON.parse(body)[0]) : body;
  return send(req, res, status, text, { ...headers, "Content-Type": "application/json; charset=utf-8" });
}

async function handleRpc(ctx, req, res, url, caller, name) {
  let args = {};
  if (req.method === "POST") {
    const { value, error } = await readJson(req);
    if (error) throw new RestError(400, "PGRST102", error);
    if (value !== undefined && (typeof value !== "object" || value === null || Array.isArray(value)))
      throw new RestError(400, "PGRST102", "Function arguments must be one JSON object");
    args = value ?? {};
  } else if (req.method === "GET" || req.method === "HEAD") {
    for (const [k, v] of url.searchParams) if (k !== "apikey") args[k] = v;
  } else {
    throw new RestError(405, "PGRST117", `Unsupported HTTP method: ${req.method}`);
  }
  const call = rpcSql(ctx.catalogue, name, args);
  const body = await asCaller(ctx.pool, caller, async (db) => (await db.query(call.sql, call.params)).rows[0].body);
  if (call.fn.returnsVoid) return send(req, res, 204);
  const singular = singularWanted(req);
  if (singular && call.fn.returnsSet) {
    const rows = JSON.parse(body);
    if (rows.length !== 1) throw notOneRow(rows.length);
    return send(req, res, 200, JSON.stringify(rows[0]));
  }
  return send(req, res, 200, body ?? "null", { "Content-Type": "application/json; charset=utf-8" });
}
