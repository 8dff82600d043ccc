// Marks a bench's fresh store as past the first run (profile, tour, reset marker), as the page tests
// do, so pages open straight into the shell instead of the welcome screen.
import { execFileSync } from "node:child_process";

const SETTINGS = { profile_complete: "1", onboarding_tour_complete: "1", data_reset_version: "0.1.2" };

export function markPastFirstRun(dbPath) {
  const rows = Object.entries(SETTINGS)
    .map(([k, v]) => `('${k}', '${v}')`)
    .join(", ");
  execFileSync("sqlite3", [dbPath, `INSERT OR REPLACE INTO settings (key, value) VALUES ${rows};`]);
}
