#!/usr/bin/env node
// Command line of the backend stand-in: optionally copies a template database, serves, cleans up on a stop signal.
// PostgreSQL is reached through the usual PGHOST/PGPORT/PGUSER variables; STANDIN_JWT_SECRET may set the token secret.
import { parseArgs } from "node:util";
import { copyDatabase, dropDatabase } from "./src/database-copy.mjs";
import { startStandIn } from "./src/server.mjs";

const { values: opts } = parseArgs({
  options: {
    database: { type: "string" },
    template: { type: "string" },
    port: { type: "string", default: "0" },
    "jwt-expiry": { type: "string", default: "3600" },
    "confirm-email": { type: "boolean", default: false },
  },
});

async function main() {
  const database = opts.database ?? process.env.PGDATABASE;
  if (opts.template) await copyDatabase(database, opts.template);

  let standIn;
  const stop = async () => {
    try {
      await standIn?.close();
      if (opts.template) await dropDatabase(database);
    } finally {
      process.exit(0);
    }
  };
  process.once("SIGTERM", stop);
  process.once("SIGINT", stop);

  try {
    standIn = await startStandIn({
      connection: { database },
      jwtSecret: process.env.STANDIN_JWT_SECRET,
      jwtExpirySeconds: Number(opts["jwt-expiry"]),
      confirmEmail: opts["confirm-email"],
      port: Number(opts.port),
    });
  } catch (e) {
    if (opts.template) await dropDatabase(database).catch(() => {});
    throw e;
  }
  process.stdout.write(`backend-stand-in ready ${standIn.url} anon=${standIn.anonKey} service=${standIn.serviceKey}\n`);
}

main().catch((e) => {
  console.error("backend-stand-in:", e.message);
  process.exit(1);
});
