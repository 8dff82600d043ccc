// The bell's data: the 30 newest notifications and the unread count, read at start and every two
// minutes, with live arrivals on top (and a desktop notification when allowed).
import { useCallback, useEffect, useState } from "react";
import { notificationsGranted } from "@/components/reminders/host";
import { desktop } from "@/lib/desktop";
import {
  BELL_LIMIT,
  countUnreadNotifications,
  deleteNotification,
  listNotifications,
  markAllNotificationsRead,
  markNotificationsRead,
  onNotification,
  withArrival,
  type Notification,
} from "@/lib/team/notifications";

const REREAD_MS = 120_000;

export function useBellFeed() {
  const [items, setItems] = useState<Notification[]>([]);
  const [unread, setUnread] = useState(0);
  const [loaded, setLoaded] = useState(false);

  const read = useCallback(async () => {
    const [list, count] = await Promise.all([listNotifications(BELL_LIMIT), countUnreadNotifications()]);
    setItems(list);
    setUnread(count);
    setLoaded(true);
  }, []);

  useEffect(() => {
    void read();
    const timer = window.setInterval(() => void read(), REREAD_MS);
    const off = onNotification((n) => {
      setItems((cur) => withArrival(cur, n));
      setUnread((c) => c + 1);
      void notificationsGranted().then((ok) => {
        if (ok) desktop.notify(n.title, n.body ?? "").catch(() => {});
      });
    });
    return () => {
      window.clearInterval(timer);
      off();
    };
  }, [read]);

  const open = useCallback((n: Notification) => {
    if (n.read) return;
    void markNotificationsRead([n.id]);
    setItems((cur) => cur.map((x) => (x.id === n.id ? { ...x, read: true } : x)));
    setUnread((c) => Math.max(0, c - 1));
  }, []);

  const markAll = useCallback(() => {
    void markAllNotificationsRead();
    setItems((cur) => cur.map((x) => ({ ...x, read: true })));
    setUnread(0);
  }, []);

  const dismiss = useCallback((id: string) => {
    void deleteNotification(id);
    setItems((cur) => cur.filter((x) => x.id !== id));
  }, []);

  return { items, unread, loaded, open, markAll, dismiss };
}
