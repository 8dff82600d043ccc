// Putting the database back to how the stand-in found it: empty tables plus the rows the migrations seeded.
// Every schema of ours and of the auth stand-in; not the catalogue nor the change triggers.
const SKIPPED = ["pg_catalog", "information_schema", "pg_toast", "standin_realtime"];

async function baseTables(pool) {
  const r = await pool.query(
    `SELECT quote_ident(n.nspname) || '.' || quote_ident(c.relname) AS name
       FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
      WHERE NOT (n.nspname = ANY($1)) AND n.nspname NOT LIKE 'pg_temp%' AND c.relkind IN ('r', 'p') ORDER BY 1`,
    [SKIPPED],
  );
  return r.rows.map((x) => x.name); // already quoted by quote_ident from the catalogue
}

/** Remembers the seeded rows now; the returned function restores exactly that state. */
export async function snapshotDatabase(pool) {
  const tables = await baseTables(pool);
  const seeds = [];
  for (const t of tables) {
    const r = await pool.query(`SELECT coalesce(json_agg(x), '[]'::json)::text AS rows, count(*)::int AS n FROM ${t} x`);
    if (r.rows[0].n > 0) seeds.push({ table: t, rows: r.rows[0].rows });
  }
  return async function restore() {
    const client = await pool.connect();
    try {
      await client.query("BEGIN");
      // Replica mode: no triggers and no key checks while the seed rows go back in.
      await client.query("SET LOCAL session_replication_role = replica");
      if (tables.length) await client.query(`TRUNCATE ${tables.join(", ")} RESTART IDENTITY CASCADE`);
      for (const s of seeds)
        await client.query(`INSERT INTO ${s.table} SELECT * FROM json_populate_recordset(null::${s.table}, $1::json)`, [s.rows]);
      await client.query("COMMIT");
    } catch (e) {
      await client.query("ROLLBACK").catch(() => {});
      throw e;
    } finally {
      client.release();
    }
  };
}
