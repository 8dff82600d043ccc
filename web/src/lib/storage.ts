// Page-local storage that never throws: unreadable storage reads as empty, failed writes are ignored.

export const THEME_KEY = "vantoro:theme";
/** Mirror of the `ui_density` setting, read by the document-start script before the first paint. */
export const DENSITY_KEY = "vantoro:density";
export const SIDEBAR_KEY = "vantoro_sidebar_collapsed";
export const DATA_RESET_KEY = "vantoro:data_reset_version";
/** The team-space session, in the backend client's own format. */
export const TEAM_SESSION_KEY = "vantoro-auth";

export function readLocal(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeLocal(key: string, value: string): void {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // storage full or disabled: the preference just doesn't persist
  }
}
