// Reading a table-interface request's query string: the select tree, filters, order and paging.
const RESERVED = new Set(["select", "order", "limit", "offset", "on_conflict", "columns", "apikey"]);
const OPERATORS = new Set(["eq", "neq", "gt", "gte", "lt", "lte", "like", "ilike", "is", "in", "cs", "cd"]);

export class QueryError extends Error {
  constructor(message, details = null) {
    super(message);
    this.details = details;
  }
}

// Splits on `sep` at depth 0, outside double quotes.
function splitTop(text, sep = ",") {
  const out = [];
  let depth = 0, quoted = false, cur = "";
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    if (ch === "\\" && quoted && i + 1 < text.length) {
      cur += ch + text[++i];
      continue;
    }
    if (ch === '"') quoted = !quoted;
    else if (!quoted && ch === "(") depth++;
    else if (!quoted && ch === ")") depth--;
    if (ch === sep && depth === 0 && !quoted) {
      out.push(cur);
      cur = "";
    } else cur += ch;
  }
  if (quoted || depth !== 0) throw new QueryError(`unbalanced quotes or parentheses in "${text}"`);
  out.push(cur);
  return out;
}

function unquote(v) {
  if (v.length >= 2 && v.startsWith('"') && v.endsWith('"')) return v.slice(1, -1).replace(/\\(.)/g, "$1");
  return v;
}

/** select=a,alias:b,rel(*),alias:rel!hint(c) → [{type, name, alias, hint, children}] */
export function parseSelect(text) {
  if (text === undefined || text === null || text === "") text = "*";
  return splitTop(text).map((raw) => parseSelectItem(raw.trim()));
}

function parseSelectItem(item) {
  if (item === "") throw new QueryError("empty item in select");
  const open = item.indexOf("(");
  if (open >= 0) {
    if (!item.endsWith(")")) throw new QueryError(`bad embedded resource "${item}"`);
    let head = item.slice(0, open);
    const inner = item.slice(open + 1, -1);
    let alias;
    const colon = head.indexOf(":");
    if (colon >= 0) {
      alias = head.slice(0, colon);
      head = head.slice(colon + 1);
    }
    const [name, ...hints] = head.split("!");
    let join = "left", hint;
    for (const h of hints) {
      if (h === "inner") join = "inner";
      else if (h === "left") join = "left";
      else hint = h;
    }
    return { type: "embed", name, alias: alias ?? name, hint, join, children: parseSelect(inner) };
  }
  if (item === "*") return { type: "star" };
  let alias, name = item;
  const colon = item.indexOf(":");
  if (colon >= 0 && item[colon + 1] !== ":") {
    alias = item.slice(0, colon);
    name = item.slice(colon + 1);
  }
  let cast;
  const castAt = name.indexOf("::");
  if (castAt >= 0) {
    cast = name.slice(castAt + 2);
    name = name.slice(0, castAt);
  }
  return { type: "column", name: unquote(name), alias: alias ?? unquote(name), cast };
}

/** "not.eq.5" → { op, negate, value } (value a list for `in`). */
export function parseCondition(column, text) {
  let negate = false;
  if (text.startsWith("not.")) {
    negate = true;
    text = text.slice(4);
  }
  const dot = text.indexOf(".");
  if (dot < 0) throw new QueryError(`"${text}" is not an operator and a value`, `column ${column}`);
  const op = text.slice(0, dot);
  let value = text.slice(dot + 1);
  if (!OPERATORS.has(op)) throw new QueryError(`unknown operator "${op}"`, `column ${column}`);
  if (op === "in") {
    if (!value.startsWith("(") || !value.endsWith(")")) throw new QueryError(`in wants a (list), got "${value}"`);
    const inner = value.slice(1, -1);
    value = inner === "" ? [] : splitTop(inner).map((v) => unquote(v));
  } else if (op === "is") {
    const v = value.toLowerCase();
    if (!["null", "true", "false", "unknown"].includes(v)) throw new QueryError(`is wants null, true, false or unknown`);
    value = v;
  } else if (op === "cs" || op === "cd") {
    // {a,b} for arrays, passed to PostgreSQL as its own array literal.
  } else value = unquote(value);
  return { kind: "cond", column, op, negate, value };
}

// or=(a.eq.1,and(b.eq.2,c.is.null)) → a logic tree.
function parseLogic(kind, negate, body) {
  if (!body.startsWith("(") || !body.endsWith(")")) throw new QueryError(`${kind} wants a (list), got "${body}"`);
  const items = splitTop(body.slice(1, -1)).map((raw) => {
    let t = raw.trim();
    let neg = false;
    if (t.startsWith("not.")) {
      neg = true;
      t = t.slice(4);
    }
    const m = /^(and|or)(\(.*\))$/s.exec(t);
    if (m) return parseLogic(m[1], neg, m[2]);
    const dot = t.indexOf(".");
    if (dot < 0) throw new QueryError(`bad condition "${raw}" in ${kind}`);
    return parseCondition(t.slice(0, dot), (neg ? "not." : "") + t.slice(dot + 1));
  });
  return { kind, negate, items };
}

function parseOrder(text) {
  return splitTop(text).map((raw) => {
    const [column, ...mods] = raw.trim().split(".");
    const o = { column, dir: "asc", nulls: undefined };
    for (const m of mods) {
      if (m === "asc" || m === "desc") o.dir = m;
      else if (m === "nullsfirst") o.nulls = "first";
      else if (m === "nullslast") o.nulls = "last";
      else throw new QueryError(`unknown order modifier "${m}"`);
    }
    return o;
  });
}

function parseCount(name, v) {
  if (v === null) return undefined;
  if (!/^\d+$/.test(v)) throw new QueryError(`${name} wants a whole number, got "${v}"`);
  return Number(v);
}

/** Everything a table request says in its query string. */
export function parseQuery(searchParams) {
  const filters = [];
  for (const [key, value] of searchParams) {
    if (RESERVED.has(key)) continue;
    if (key === "or" || key === "and") filters.push(parseLogic(key, false, value));
    else if (key === "not.or" || key === "not.and") filters.push(parseLogic(key.slice(4), true, value));
    else filters.push(parseCondition(key, value));
  }
  const order = searchParams.get("order");
  const columns = searchParams.get("columns");
  const onConflict = searchParams.get("on_conflict");
  return {
    select: parseSelect(searchParams.get("select")),
    filters,
    order: order ? parseOrder(order) : [],
    limit: parseCount("limit", searchParams.get("limit")),
    offset: parseCount("offset", searchParams.get("offset")),
    columns: columns ? splitTop(columns).map((c) => unquote(c.trim())) : undefined,
    onConflict: onConflict ? splitTop(onConflict).map((c) => unquote(c.trim())) : undefined,
  };
}

/** Prefer: a=b, c=d (several headers joined with commas) → { a: "b", c: "d" } */
export function parsePrefer(header) {
  const out = {};
  for (const part of String(header ?? "").split(",")) {
    const [k, v] = part.trim().split("=");
    if (k) out[k.trim()] = (v ?? "").trim();
  }
  return out;
}
