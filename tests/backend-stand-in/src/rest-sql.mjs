// Turning a parsed table request into one SQL statement: identifiers from the catalogue, values bound.
import { findRelationship, quoteIdent as q } from "./catalogue.mjs";
import { RestError } from "./rest-errors.mjs";
import { QueryError } from "./rest-query.mjs";

const CASTS = new Set(["text", "int", "integer", "int4", "bigint", "int8", "numeric", "json", "jsonb", "boolean", "bool", "uuid", "date"]);

export function tableOf(cat, name) {
  const t = cat.tables.get(name);
  if (!t) throw new RestError(404, "PGRST205", `Could not find the table '${cat.schema}.${name}' in the schema cache`);
  return t;
}

function columnOf(table, name) {
  if (!table.columns.has(name))
    throw new RestError(400, "42703", `column ${table.name}.${name} does not exist`);
  return q(name);
}

class Params {
  values = [];
  add(v) {
    this.values.push(v);
    return "$" + this.values.length;
  }
}

// The select list of one table level, embeds as correlated subqueries returning JSON.
function selectList(cat, table, alias, items, params, depth, where) {
  const parts = [];
  for (const item of items) {
    if (item.type === "star") {
      for (const c of table.columns.keys()) parts.push(`${alias}.${q(c)} AS ${q(c)}`);
    } else if (item.type === "column") {
      let expr = `${alias}.${columnOf(table, item.name)}`;
      if (item.cast) {
        if (!CASTS.has(item.cast)) throw new QueryError(`cast to "${item.cast}" is not offered`);
        expr += "::" + item.cast;
      }
      parts.push(`${expr} AS ${q(item.alias)}`);
    } else {
      const rel = findRelationship(cat, table.name, item.name, item.hint);
      if (rel.error)
        throw new RestError(
          400,
          rel.error === "ambiguous" ? "PGRST201" : "PGRST200",
          rel.error === "ambiguous"
            ? `Could not embed because more than one relationship was found for '${table.name}' and '${item.name}'`
            : `Could not find a relationship between '${table.name}' and '${item.name}' in the schema cache`,
        );
      const child = tableOf(cat, rel.target);
      const ca = `t${depth + 1}_${parts.length}`;
      const join = rel.pairs.map(([from, to]) => `${ca}.${columnOf(child, to)} = ${alias}.${columnOf(table, from)}`).join(" AND ");
      const inner = `SELECT ${selectList(cat, child, ca, item.children, params, depth + 1, [])} FROM ${q(cat.schema)}.${q(child.name)} ${ca} WHERE ${join}`;
      const e = `_e${depth + 1}_${parts.length}`;
      const sub =
        rel.kind === "one"
          ? `(SELECT to_json(${e}) FROM (${inner} LIMIT 1) ${e})`
          : `(SELECT coalesce(json_agg(${e}), '[]'::json) FROM (${inner}) ${e})`;
      parts.push(`${sub} AS ${q(item.alias)}`);
      if (item.join === "inner") where.push(`EXISTS (SELECT 1 FROM ${q(cat.schema)}.${q(child.name)} ${ca} WHERE ${join})`);
    }
  }
  if (parts.length === 0) throw new QueryError("empty select");
  return parts.join(", ");
}

function condition(table, alias, f, params) {
  if (f.kind !== "cond") {
    const inner = f.items.map((i) => condition(table, alias, i, params)).join(f.kind === "or" ? " OR " : " AND ");
    const sql = f.items.length ? `(${inner})` : f.kind === "or" ? "false" : "true";
    return f.negate ? `NOT ${sql}` : sql;
  }
  const col = `${alias}.${columnOf(table, f.column)}`;
  let sql;
  switch (f.op) {
    case "eq": sql = `${col} = ${params.add(f.value)}`; break;
    case "neq": sql = `${col} <> ${params.add(f.value)}`; break;
    case "gt": sql = `${col} > ${params.add(f.value)}`; break;
    case "gte": sql = `${col} >= ${params.add(f.value)}`; break;
    case "lt": sql = `${col} < ${params.add(f.value)}`; break;
    case "lte": sql = `${col} <= ${params.add(f.value)}`; break;
    case "like": sql = `${col}::text LIKE ${params.add(f.value.replace(/\*/g, "%"))}`; break;
    case "ilike": sql = `${col}::text ILIKE ${params.add(f.value.replace(/\*/g, "%"))}`; break;
    case "is": sql = `${col} IS ${f.value.toUpperCase()}`; break;
    case "in": sql = `${col} = ANY(${params.add(f.value)})`; break;
    case "cs": sql = `${col} @> ${params.add(f.value)}`; break;
    case "cd": sql = `${col} <@ ${params.add(f.value)}`; break;
    default: throw new QueryError(`unknown operator "${f.op}"`);
  }
  return f.negate ? `NOT (${sql})` : sql;
}

function whereClause(table, alias, filters, params, extra = []) {
  const conds = filters.map((f) => condition(table, alias, f, params)).concat(extra);
  return conds.length ? ` WHERE ${conds.join(" AND ")}` : "";
}

function orderClause(table, alias, order) {
  if (!order.length) return "";
  return (
    " ORDER BY " +
    order
      .map((o) => `${alias}.${columnOf(table, o.column)} ${o.dir.toUpperCase()}${o.nulls ? " NULLS " + o.nulls.toUpperCase() : ""}`)
      .join(", ")
  );
}

// Wraps rows of `source` (aliased t0) into one JSON text and their number.
function jsonRows(cat, table, query, params, source, tail = "") {
  const where = [];
  const list = selectList(cat, table, "t0", query.select, params, 0, where);
  return `SELECT coalesce(json_agg(_r), '[]'::json)::text AS body, count(*)::int AS n FROM (SELECT ${list} FROM ${source} t0${where.length ? " WHERE " + where.join(" AND ") : ""}${tail}) _r`;
}

export function readSql(cat, tableName, query) {
  const table = tableOf(cat, tableName);
  const params = new Params();
  const where = [];
  const list = selectList(cat, table, "t0", query.select, params, 0, where);
  const filter = whereClause(table, "t0", query.filters, params, where);
  let tail = orderClause(table, "t0", query.order);
  if (query.limit !== undefined) tail += ` LIMIT ${params.add(query.limit)}`;
  if (query.offset !== undefined) tail += ` OFFSET ${params.add(query.offset)}`;
  const sql = `SELECT coalesce(json_agg(_r), '[]'::json)::text AS body, count(*)::int AS n FROM (SELECT ${list} FROM ${q(cat.schema)}.${q(table.name)} t0${filter}${tail}) _r`;
  return { sql, params: params.values };
}

export function countSql(cat, tableName, query) {
  const table = tableOf(cat, tableName);
  const params = new Params();
  const where = [];
  selectList(cat, table, "t0", query.select, params, 0, where); // only for !inner conditions
  const sql = `SELECT count(*)::int AS total FROM ${q(cat.schema)}.${q(table.name)} t0${whereClause(table, "t0", query.filters, params, where)}`;
  return { sql, params: params.values };
}

const target = (cat, table) => `${q(cat.schema)}.${q(table.name)}`;

export function insertSql(cat, tableName, query, rows, { upsert, ignoreDuplicates, missingDefault }) {
  const table = tableOf(cat, tableName);
  const params = new Params();
  const cols = query.columns ?? [...new Set(rows.flatMap((r) => Object.keys(r)))];
  for (const c of cols)
    if (!table.columns.has(c))
      throw new RestError(400, "PGRST204", `Could not find the '${c}' column of '${table.name}' in the schema cache`);
  const list = cols.map(q).join(", ");
  let sql;
  if (cols.length) {
    // A key a row leaves out is NULL, or the column's default when the client asked for that.
    const values = rows.map((row) => {
      const p = params.add(JSON.stringify(row));
      const cells = cols.map((c) =>
        Object.hasOwn(row, c) ? `(json_populate_record(null::${target(cat, table)}, ${p}::json)).${q(c)}` : missingDefault ? "DEFAULT" : "NULL",
      );
      return `(${cells.join(", ")})`;
    });
    sql = `INSERT INTO ${target(cat, table)} AS t0 (${list}) VALUES ${values.join(", ")}`;
  } else {
    sql = `INSERT INTO ${target(cat, table)} AS t0 SELECT FROM json_array_elements(${params.add(JSON.stringify(rows))}::json)`;
  }
  if (upsert) {
    const key = query.onConflict ?? table.primaryKey;
    for (const c of key) columnOf(table, c);
    const updates = cols.filter((c) => !key.includes(c)).map((c) => `${q(c)} = EXCLUDED.${q(c)}`);
    sql += ` ON CONFLICT (${key.map(q).join(", ")}) ` + (ignoreDuplicates || !updates.length ? "DO NOTHING" : `DO UPDATE SET ${updates.join(", ")}`);
  }
  sql = `WITH _w AS (${sql} RETURNING t0.*) ` + jsonRows(cat, table, query, params, "_w");
  return { sql, params: params.values };
}

export function updateSql(cat, tableName, query, patch) {
  const table = tableOf(cat, tableName);
  const params = new Params();
  const cols = Object.keys(patch);
  for (const c of cols)
    if (!table.columns.has(c))
      throw new RestError(400, "PGRST204", `Could not find the '${c}' column of '${table.name}' in the schema cache`);
  if (!cols.length) return null;
  const data = params.add(JSON.stringify(patch));
  const set = cols.map((c) => `${q(c)} = _v.${q(c)}`).join(", ");
  const filter = whereClause(table, "t0", query.filters, params);
  const from = `json_populate_record(null::${target(cat, table)}, ${data}::json) _v`;
  const sql = `WITH _w AS (UPDATE ${target(cat, table)} AS t0 SET ${set} FROM ${from}${filter} RETURNING t0.*) ` + jsonRows(cat, table, query, params, "_w");
  return { sql, params: params.values };
}

export function deleteSql(cat, tableName, query) {
  const table = tableOf(cat, tableName);
  const params = new Params();
  const filter = whereClause(table, "t0", query.filters, params);
  const sql = `WITH _w AS (DELETE FROM ${target(cat, table)} AS t0${filter} RETURNING t0.*) ` + jsonRows(cat, table, query, params, "_w");
  return { sql, params: params.values };
}

// A function argument as a bound value of its declared type.
function argValue(type, v) {
  if (v === null || v === undefined) return null;
  if (type === "json" || type === "jsonb") return JSON.stringify(v);
  if (Array.isArray(v)) return v;
  if (typeof v === "object") return JSON.stringify(v);
  return String(v);
}

export function rpcSql(cat, name, args) {
  const fn = cat.functions.get(name);
  if (!fn)
    throw new RestError(404, "PGRST202", `Could not find the function ${cat.schema}.${name} in the schema cache`);
  const params = new Params();
  const given = Object.keys(args ?? {});
  const named = [];
  for (const key of given) {
    const a = fn.args.find((x) => x.name === key);
    if (!a)
      throw new RestError(
        404,
        "PGRST202",
        `Could not find the function ${cat.schema}.${name}(${given.join(", ")}) in the schema cache`,
      );
    // The declared type comes from pg_catalog, never from the request.
    named.push(`${q(key)} => ${params.add(argValue(a.type, args[key]))}::${a.type}`);
  }
  const call = `${q(cat.schema)}.${q(fn.name)}(${named.join(", ")})`;
  let sql;
  if (fn.returnsVoid) sql = `SELECT ${call}, NULL::text AS body`;
  else if (fn.returnsSet) sql = `SELECT coalesce(json_agg(_r), '[]'::json)::text AS body FROM ${call} _r`;
  else if (fn.returnsComposite) sql = `SELECT to_json(_r)::text AS body FROM ${call} _r`;
  else sql = `SELECT to_json(${call})::text AS body`;
  return { sql, params: params.values, fn };
}
