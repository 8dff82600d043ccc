// Ambient types for Vite's client (asset imports, import.meta.env).
/// <reference types="vite/client" />

interface ImportMetaEnv {
  /** Built-in team-space project; empty in builds without a hosted project. */
  readonly VITE_BACKEND_URL?: string;
  readonly VITE_BACKEND_ANON_KEY?: string;
}
