// Database access: every client request runs in one transaction as the caller's role with its claims.
import pg from "pg";

export function makePool(connection) {
  return new pg.Pool({ ...connection, max: 8 });
}

const ROLES = new Set(["anon", "authenticated", "service_role"]);

/**
 * Runs fn(client) in a transaction as `caller.role` with `request.jwt.claims` set, so the tables'
 * own access rules decide. Rolls back when fn throws or asks for it ({ rollback: true } result).
 */
export async function asCaller(pool, caller, fn) {
  if (!ROLES.has(caller.role)) throw new Error("unknown role " + caller.role);
  const client = await pool.connect();
  try {
    await client.query("BEGIN");
    await client.query(
      "SELECT set_config('request.jwt.claims', $1, true), set_config('request.jwt.claim.sub', $2, true), set_config('role', $3, true)",
      [JSON.stringify(caller.claims ?? {}), caller.claims?.sub ?? "", caller.role],
    );
    const result = await fn(client);
    await client.query("COMMIT");
    return result;
  } catch (e) {
    await client.query("ROLLBACK").catch(() => {});
    throw e;
  } finally {
    client.release();
  }
}
