// What the exposed schema holds, read from pg_catalog: every identifier a request names is checked here.
const SCHEMA = "public";

/** A catalogue name as a quoted identifier (names are checked against the catalogue before use). */
export const quoteIdent = (name) => '"' + String(name).replace(/"/g, '""') + '"';

export async function loadCatalogue(pool) {
  const rels = await pool.query(
    `SELECT c.oid::text AS oid, c.relname, c.relkind
       FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
      WHERE n.nspname = $1 AND c.relkind IN ('r', 'v', 'm', 'p', 'f')`,
    [SCHEMA],
  );
  const cols = await pool.query(
    `SELECT a.attrelid::text AS oid, a.attname, t.typname, format_type(a.atttypid, a.atttypmod) AS type
       FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace
       JOIN pg_type t ON t.oid = a.atttypid
      WHERE n.nspname = $1 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum`,
    [SCHEMA],
  );
  const cons = await pool.query(
    `SELECT k.conname, k.contype, k.conrelid::text AS rel, k.confrelid::text AS frel,
            (SELECT array_agg(a.attname::text ORDER BY x.i) FROM unnest(k.conkey) WITH ORDINALITY x(n, i)
               JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = x.n) AS cols,
            (SELECT array_agg(a.attname::text ORDER BY x.i) FROM unnest(k.confkey) WITH ORDINALITY x(n, i)
               JOIN pg_attribute a ON a.attrelid = k.confrelid AND a.attnum = x.n) AS fcols
       FROM pg_constraint k JOIN pg_namespace n ON n.oid = k.connamespace
      WHERE n.nspname = $1 AND k.contype IN ('p', 'u', 'f')`,
    [SCHEMA],
  );
  const funcs = await pool.query(
    `SELECT p.proname, p.proretset, rt.typname AS rettype, rt.typtype AS rettyptype,
            coalesce(p.proargnames::text[], '{}') AS argnames, coalesce(p.proargmodes::text[], '{}') AS argmodes,
            array(SELECT format_type(x, NULL) FROM unnest(p.proargtypes) x) AS argtypes, p.pronargdefaults
       FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_type rt ON rt.oid = p.prorettype
      WHERE n.nspname = $1 AND p.prokind = 'f'`,
    [SCHEMA],
  );
  return buildCatalogue(rels.rows, cols.rows, cons.rows, funcs.rows);
}

function buildCatalogue(rels, cols, cons, funcs) {
  const byOid = new Map();
  const tables = new Map();
  for (const r of rels) {
    const t = { name: r.relname, kind: r.relkind, columns: new Map(), primaryKey: [], uniques: [], foreignKeys: [] };
    byOid.set(r.oid, t);
    tables.set(r.relname, t);
  }
  for (const c of cols) byOid.get(c.oid)?.columns.set(c.attname, { name: c.attname, typname: c.typname, type: c.type });
  for (const k of cons) {
    const t = byOid.get(k.rel);
    if (!t) continue;
    const columns = k.cols;
    if (k.contype === "p") t.primaryKey = columns;
    if (k.contype === "p" || k.contype === "u") t.uniques.push(columns);
    if (k.contype === "f") {
      const target = byOid.get(k.frel);
      if (target) t.foreignKeys.push({ name: k.conname, columns, target: target.name, targetColumns: k.fcols });
    }
  }
  const functions = new Map();
  for (const f of funcs) {
    const names = f.argnames, modes = f.argmodes, types = f.argtypes;
    // proargtypes lists only input arguments; proargnames/modes list all of them.
    const inputs = [];
    let ti = 0;
    names.forEach((name, i) => {
      const mode = modes[i] ?? "i";
      if (mode === "i" || mode === "b" || mode === "v") inputs.push({ name, type: types[ti++] });
    });
    if (names.length === 0) types.forEach((type) => inputs.push({ name: "", type }));
    functions.set(f.proname, {
      name: f.proname,
      args: inputs,
      defaults: Number(f.pronargdefaults),
      returnsSet: f.proretset,
      returnsComposite: f.rettyptype === "c" || f.rettype === "record",
      returnsVoid: f.rettype === "void",
    });
  }
  return { schema: SCHEMA, tables, functions };
}

/** The relationship from `from` to `target` for an embed: { kind: "one" | "many", pairs: [[fromCol, toCol]] }. */
export function findRelationship(catalogue, from, embedName, hint) {
  const fromT = catalogue.tables.get(from);
  if (!fromT) return { error: "no table" };
  const candidates = [];
  // Many-to-one: a foreign key of `from`, named by the target table, the FK column or the constraint.
  for (const fk of fromT.foreignKeys) {
    const byTable = fk.target === embedName && (!hint || hint === fk.name || (fk.columns.length === 1 && hint === fk.columns[0]));
    const byColumn = fk.columns.length === 1 && fk.columns[0] === embedName && !hint;
    if (byTable || byColumn)
      candidates.push({ target: fk.target, kind: "one", pairs: fk.columns.map((c, i) => [c, fk.targetColumns[i]]) });
  }
  // One-to-many: a foreign key of the embedded table pointing at `from`.
  const embT = catalogue.tables.get(embedName);
  if (embT) {
    for (const fk of embT.foreignKeys) {
      if (fk.target !== from) continue;
      if (hint && hint !== fk.name && !(fk.columns.length === 1 && hint === fk.columns[0])) continue;
      candidates.push({ target: embedName, kind: "many", pairs: fk.targetColumns.map((c, i) => [c, fk.columns[i]]) });
    }
  }
  if (candidates.length === 0) return { error: "none" };
  if (candidates.length > 1) return { error: "ambiguous" };
  return candidates[0];
}
