// Which team-space project this window talks to: the user's two settings over the build's defaults.
import { db } from "../db";

export interface BackendConfig {
  url: string;
  anonKey: string;
}

/** The build's own project; both empty when the build ships without one. */
export const BUILT_IN_BACKEND: BackendConfig = {
  url: (import.meta.env.VITE_BACKEND_URL ?? "").trim(),
  anonKey: (import.meta.env.VITE_BACKEND_ANON_KEY ?? "").trim(),
};

export const URL_SETTING = "backend_supabase_url";
export const KEY_SETTING = "backend_supabase_anon_key";

/** What the stored settings (null when absent) select, and whether that answer may be kept. */
export function pickBackendConfig(
  url: string | null,
  anonKey: string | null,
  builtIn: BackendConfig = BUILT_IN_BACKEND,
): { config: BackendConfig | null; keep: boolean } {
  // Exactly empty switches the team space off; read again next time so switching it on needs no restart.
  if (url === "" || anonKey === "") return { config: null, keep: false };
  const own = { url: (url ?? "").trim(), anonKey: (anonKey ?? "").trim() };
  if (own.url && own.anonKey) return { config: own, keep: true };
  return fromBuiltIn(builtIn);
}

function fromBuiltIn(builtIn: BackendConfig): { config: BackendConfig | null; keep: boolean } {
  // Without a built-in project there is nothing to keep: a project connected later is picked up.
  return builtIn.url && builtIn.anonKey ? { config: builtIn, keep: true } : { config: null, keep: false };
}

let cached: BackendConfig | null = null;

export async function resolveBackendConfig(): Promise<BackendConfig | null> {
  if (cached) return cached;
  let picked: { config: BackendConfig | null; keep: boolean };
  try {
    const [url, anonKey] = await Promise.all([db.settingGet(URL_SETTING), db.settingGet(KEY_SETTING)]);
    picked = pickBackendConfig(url, anonKey);
  } catch {
    picked = fromBuiltIn(BUILT_IN_BACKEND);
  }
  if (picked.keep) cached = picked.config;
  return picked.config;
}
