// The data-reset marker: empties all local data once when this build's marker is not yet recorded.
import { db } from "@/lib/db";
import { getSetting, setSetting } from "@/lib/settings";
import { DATA_RESET_KEY, readLocal, writeLocal } from "@/lib/storage";
import { signOut } from "./teamAccess";

/** The marker of this build (not the application version). */
export const DATA_RESET_VERSION = "0.1.2";

const ignore = () => {};

/**
 * Runs the reset when the page-local marker differs. The marker is mirrored in the settings table,
 * so a database that already passed this marker is kept when only the web view's storage was lost
 * (a fresh installation has no mirror and is reset as usual). Failures of the sign-out and the
 * reset are ignored. Resolves true when the reset ran.
 */
export function applyDataReset(): Promise<boolean> {
  // One run per page context, however many checks ask: a second reset would empty a new profile.
  return (pending ??= resetWhenMarkerDiffers());
}

let pending: Promise<boolean> | undefined;

async function resetWhenMarkerDiffers(): Promise<boolean> {
  if (readLocal(DATA_RESET_KEY) === DATA_RESET_VERSION) return false;
  const recorded = await getSetting("data_reset_version").catch(() => null);
  // A store that cannot even be read is not emptied on a guess; the next start tries again.
  if (recorded === null) return false;
  if (recorded === DATA_RESET_VERSION) {
    writeLocal(DATA_RESET_KEY, DATA_RESET_VERSION);
    return false;
  }
  await signOut().catch(ignore);
  await db.dbReset().catch(ignore);
  try {
    window.localStorage.clear();
  } catch {
    // storage disabled: nothing to clear
  }
  writeLocal(DATA_RESET_KEY, DATA_RESET_VERSION);
  await setSetting("data_reset_version", DATA_RESET_VERSION).catch(ignore);
  return true;
}
