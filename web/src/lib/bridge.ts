// The one module that touches the page-side bridge object injected by the host or the harness.

export interface WindowResized {
  maximized: boolean;
  width: number;
  height: number;
}

interface VantoroBridge {
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  desktop(op: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: "window-resized", cb: (payload: WindowResized) => void): () => void;
  readonly platform: "desktop" | "harness";
  /** Service addresses the test harness points at stand-ins; absent in the product. */
  readonly urls?: Readonly<{ github?: string }>;
}

declare global {
  interface Window {
    __vantoro?: VantoroBridge;
  }
}

const MISSING = "Host bridge unavailable";

function bridge(): VantoroBridge | undefined {
  return typeof window === "undefined" ? undefined : window.__vantoro;
}

/** Sends one host command; resolves with its value, rejects with the host's error value. */
export function invoke<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  const b = bridge();
  if (!b) return Promise.reject(MISSING);
  return b.invoke(cmd, args) as Promise<T>;
}

/** Runs one desktop service operation (window control, dialogs, links, notifications). */
export function desktopOp<T = unknown>(op: string, args: Record<string, unknown> = {}): Promise<T> {
  const b = bridge();
  if (!b) return Promise.reject(MISSING);
  return b.desktop(op, args) as Promise<T>;
}

/** Subscribes to a host event; the returned function unsubscribes. */
export function listenHost(event: "window-resized", cb: (payload: WindowResized) => void): () => void {
  const b = bridge();
  if (!b) return () => {};
  return b.listen(event, cb);
}

export function platform(): "desktop" | "harness" | "none" {
  return bridge()?.platform ?? "none";
}

/** A service address the harness replaced with a stand-in's, or undefined (use the real one). */
export function serviceUrl(name: "github"): string | undefined {
  return bridge()?.urls?.[name];
}
