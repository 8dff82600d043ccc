// Row changes of the published tables: notify triggers installed by the stand-in, and one listener.
import pg from "pg";

const CHANNEL = "standin_changes";
const PUBLICATION = "supabase_realtime";

// The trigger sends the key of the changed row (and the old row of a delete while it fits a
// notification); subscribers read the row again under their own access rules.
const INSTALL = `
CREATE SCHEMA IF NOT EXISTS standin_realtime;
REVOKE ALL ON SCHEMA standin_realtime FROM PUBLIC;
CREATE OR REPLACE FUNCTION standin_realtime.notify_change() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog AS $fn$
DECLARE
  row_json jsonb := CASE WHEN TG_OP = 'DELETE' THEN to_jsonb(OLD) ELSE to_jsonb(NEW) END;
  key jsonb;
  payload text;
BEGIN
  SELECT jsonb_object_agg(k, row_json -> k) INTO key FROM unnest(TG_ARGV) AS k;
  payload := jsonb_build_object('schema', TG_TABLE_SCHEMA, 'table', TG_TABLE_NAME, 'type', TG_OP, 'key', key,
    'old', CASE WHEN TG_OP = 'DELETE' THEN row_json END, 'at', now())::text;
  IF octet_length(payload) > 7900 THEN
    payload := jsonb_build_object('schema', TG_TABLE_SCHEMA, 'table', TG_TABLE_NAME, 'type', TG_OP, 'key', key,
      'old', NULL, 'at', now())::text;
  END IF;
  PERFORM pg_notify('${CHANNEL}', payload);
  RETURN NULL;
END
$fn$;
DO $do$
DECLARE r record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_publication WHERE pubname = '${PUBLICATION}') THEN RETURN; END IF;
  FOR r IN
    SELECT pt.schemaname, pt.tablename,
           (SELECT string_agg(quote_literal(a.attname), ', ' ORDER BY a.attnum)
              FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey)
             WHERE i.indrelid = format('%I.%I', pt.schemaname, pt.tablename)::regclass AND i.indisprimary) AS keys
      FROM pg_publication_tables pt WHERE pt.pubname = '${PUBLICATION}'
  LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS standin_notify ON %I.%I', r.schemaname, r.tablename);
    EXECUTE format('CREATE TRIGGER standin_notify AFTER INSERT OR UPDATE OR DELETE ON %I.%I '
                   'FOR EACH ROW EXECUTE FUNCTION standin_realtime.notify_change(%s)',
                   r.schemaname, r.tablename, coalesce(r.keys, ''));
  END LOOP;
END
$do$;
`;

export async function installChangeTriggers(pool) {
  await pool.query(INSTALL);
  const r = await pool.query("SELECT schemaname, tablename FROM pg_publication_tables WHERE pubname = $1", [PUBLICATION]);
  return r.rows.map((x) => `${x.schemaname}.${x.tablename}`);
}

/** Listens for changes; onChange(change) is called in commit order, one at a time. */
export async function listenForChanges(connection, onChange) {
  const client = new pg.Client(connection);
  await client.connect();
  let chain = Promise.resolve();
  client.on("notification", (msg) => {
    if (msg.channel !== CHANNEL) return;
    let change;
    try {
      change = JSON.parse(msg.payload);
    } catch {
      return;
    }
    chain = chain.then(() => onChange(change)).catch((e) => console.error("stand-in: change delivery failed:", e.message));
  });
  client.on("error", (e) => console.error("stand-in: change listener:", e.message));
  await client.query(`LISTEN ${CHANNEL}`);
  return {
    async close() {
      await chain;
      await client.end().catch(() => {});
    },
  };
}
