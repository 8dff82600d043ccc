// Ambient types for Vite's client (asset imports, import.meta.env).
/// <reference types="vite/client" />
