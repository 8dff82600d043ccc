// The signed-in user's notifications feed: reading, counting, marking, dismissing and the live
// arrivals, all silent on failure (the bell corrects itself at its next reading).
import { currentUser, getBackendClient } from "./client";
import { subscribeFeed } from "./feeds";
import { localeDate } from "@/lib/intl";

export interface Notification {
  id: string;
  user_id: string;
  kind: string;
  title: string;
  body: string | null;
  link: string | null;
  read: boolean;
  created_at: string;
}

async function session() {
  const client = await getBackendClient();
  const user = client ? await currentUser() : null;
  return client && user ? { client, user } : null;
}

export async function listNotifications(limit = 50): Promise<Notification[]> {
  const s = await session();
  if (!s) return [];
  const { data, error } = await s.client
    .from("notifications")
    .select("*")
    .eq("user_id", s.user.id)
    .order("created_at", { ascending: false })
    .limit(limit);
  return error ? [] : ((data ?? []) as Notification[]);
}

export async function countUnreadNotifications(): Promise<number> {
  const s = await session();
  if (!s) return 0;
  const { count, error } = await s.client
    .from("notifications")
    .select("id", { count: "exact", head: true })
    .eq("user_id", s.user.id)
    .eq("read", false);
  return error ? 0 : (count ?? 0);
}

export async function markNotificationsRead(ids: string[]): Promise<void> {
  if (ids.length === 0) return;
  const client = await getBackendClient();
  if (!client) return;
  await client.from("notifications").update({ read: true }).in("id", ids);
}

export async function markAllNotificationsRead(): Promise<void> {
  const s = await session();
  if (!s) return;
  await s.client.from("notifications").update({ read: true }).eq("user_id", s.user.id).eq("read", false);
}

export async function deleteNotification(id: string): Promise<void> {
  const client = await getBackendClient();
  if (!client) return;
  await client.from("notifications").delete().eq("id", id);
}

export function onNotification(cb: (n: Notification) => void): () => void {
  return subscribeFeed(
    (own) => "notifs_" + own,
    (own) => [{ event: "INSERT", table: "notifications", filter: `user_id=eq.${own}` }],
    (p) => cb(p.new as unknown as Notification),
  );
}

// ---- how the bell shows them ----

export const BELL_LIMIT = 30;

/** "just now", "5m ago", "3h ago", "2d ago", then the locale's date. */
export function notificationAge(createdAt: string, now: number): string {
  const t = Date.parse(createdAt);
  if (!Number.isFinite(t)) return "";
  const s = Math.max(0, Math.floor((now - t) / 1000));
  if (s < 60) return "just now";
  if (s < 3600) return `${Math.floor(s / 60)}m ago`;
  if (s < 86_400) return `${Math.floor(s / 3600)}h ago`;
  if (s < 7 * 86_400) return `${Math.floor(s / 86_400)}d ago`;
  return localeDate(new Date(t));
}

export function badgeText(unread: number): string {
  return unread > 99 ? "99+" : String(unread);
}

export function bellLabel(unread: number): string {
  return unread > 0 ? `Notifications (${unread} unread)` : "Notifications";
}

export type BellIcon = "dm" | "forum_reply" | "team_join_request" | "bell";
export function bellIcon(kind: string): BellIcon {
  return kind === "dm" || kind === "forum_reply" || kind === "team_join_request" ? kind : "bell";
}

/** A live arrival: on top, the list cut back to the bell's length, no duplicate of a shown id. */
export function withArrival(list: readonly Notification[], n: Notification): Notification[] {
  if (list.some((x) => x.id === n.id)) return [...list];
  return [n, ...list].slice(0, BELL_LIMIT);
}

/** A link the bell may follow: a route inside the program, never another site. */
export function internalRoute(link: string | null): string | null {
  return link && /^\/(?![/\\])/.test(link) ? link : null;
}
