// Throw-away databases copied from a template (the migrated schema), reached through the PG* variables.
import pg from "pg";

const IDENT = /^[a-z_][a-z0-9_]{0,62}$/;

export async function adminQuery(sql, database = "postgres") {
  const client = new pg.Client({ database });
  await client.connect();
  try {
    return await client.query(sql);
  } finally {
    await client.end();
  }
}

function checkName(name) {
  // CREATE/DROP DATABASE take no bound parameters: only plain names pass.
  if (!IDENT.test(name ?? "")) throw new Error(`"${name}" is not a plain lower-case database name`);
  return name;
}

export async function copyDatabase(name, template) {
  checkName(name);
  checkName(template);
  // Copies made at the same moment by parallel tests find the template busy (55006); try again.
  for (let attempt = 0; ; attempt++) {
    try {
      return await adminQuery(`CREATE DATABASE "${name}" TEMPLATE "${template}"`);
    } catch (e) {
      if (e.code !== "55006" || attempt >= 20) throw e;
      await new Promise((r) => setTimeout(r, 100 + Math.random() * 200));
    }
  }
}

export async function dropDatabase(name) {
  await adminQuery(`DROP DATABASE IF EXISTS "${checkName(name)}" WITH (FORCE)`);
}
