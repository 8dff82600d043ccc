// The top bar's bell: the unread count, and a panel listing the notifications, each opening its target.
import { Bell, MessageCircle, MessageSquare, Trash2, Users, type LucideIcon } from "lucide-react";
import { AnimatePresence } from "motion/react";
import * as m from "motion/react-m";
import { useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { useNavigate } from "react-router-dom";
import { cn } from "@/lib/cn";
import { badgeText, bellIcon, bellLabel, internalRoute, notificationAge, type BellIcon, type Notification } from "@/lib/team/notifications";
import { useBellFeed } from "./useBellFeed";

const ICONS: Record<BellIcon, LucideIcon> = { dm: MessageCircle, forum_reply: MessageSquare, team_join_request: Users, bell: Bell };

export default function NotificationBell() {
  const feed = useBellFeed();
  const navigate = useNavigate();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const panel = useRef<HTMLDivElement>(null);
  const [anchor, setAnchor] = useState({ top: 0, right: 0 });

  const toggle = () => {
    const r = root.current?.getBoundingClientRect();
    if (r) setAnchor({ top: r.bottom + 8, right: window.innerWidth - r.right });
    setOpen((o) => !o);
  };

  useEffect(() => {
    if (!open) return;
    const inside = (t: EventTarget | null) => root.current?.contains(t as Node) || panel.current?.contains(t as Node);
    const onDown = (e: MouseEvent) => !inside(e.target) && setOpen(false);
    const onKey = (e: KeyboardEvent) => e.key === "Escape" && setOpen(false);
    document.addEventListener("mousedown", onDown);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onDown);
      document.removeEventListener("keydown", onKey);
    };
  }, [open]);

  const choose = (n: Notification) => {
    feed.open(n);
    const route = internalRoute(n.link);
    if (route) {
      setOpen(false);
      navigate(route);
    }
  };

  return (
    <div ref={root} className="relative">
      <button
        type="button"
        aria-label={bellLabel(feed.unread)}
        aria-expanded={open}
        onClick={toggle}
        className="relative grid size-8 place-items-center rounded-lg text-muted transition-colors hover:bg-surface-2 hover:text-foreground"
      >
        <Bell className="size-4" strokeWidth={1.75} />
        {feed.unread > 0 && (
          <span data-testid="bell-count" className="absolute -top-0.5 -right-0.5 grid h-4 min-w-4 place-items-center rounded-full bg-accent px-1 text-3xs leading-none font-semibold text-accent-text">
            {badgeText(feed.unread)}
          </span>
        )}
      </button>
      {createPortal(
        <AnimatePresence>
          {open && (
            <m.div
              ref={panel}
              role="dialog"
              aria-label="Notifications"
              initial={{ opacity: 0, y: -4 }}
              animate={{ opacity: 1, y: 0 }}
              exit={{ opacity: 0, y: -4 }}
              transition={{ duration: 0.14 }}
              style={anchor}
              className="fixed layer-popover w-95 overflow-hidden rounded-xl border border-border bg-surface shadow-pop"
            >
              <div className="flex items-center gap-2 border-b border-border px-4 py-3">
                <h2 className="text-sm font-semibold text-foreground">Notifications</h2>
                {feed.unread > 0 && (
                  <>
                    <span className="rounded-full bg-accent-soft px-2 py-0.5 text-3xs font-semibold text-accent">{feed.unread} new</span>
                    <button type="button" onClick={feed.markAll} className="ml-auto text-xs text-accent hover:underline">
                      Mark all read
                    </button>
                  </>
                )}
              </div>
              <div className="max-h-105 overflow-y-auto">
                {!feed.loaded ? (
                  <p className="px-4 py-8 text-center text-sm text-muted">Loading…</p>
                ) : feed.items.length === 0 ? (
                  <p className="px-4 py-8 text-center text-sm text-muted">You're all caught up</p>
                ) : (
                  <ul>
                    {feed.items.map((n) => (
                      <Item key={n.id} n={n} onOpen={() => choose(n)} onDismiss={() => feed.dismiss(n.id)} />
                    ))}
                  </ul>
                )}
              </div>
            </m.div>
          )}
        </AnimatePresence>,
        document.body,
      )}
    </div>
  );
}

function Item({ n, onOpen, onDismiss }: { n: Notification; onOpen: () => void; onDismiss: () => void }) {
  const Icon = ICONS[bellIcon(n.kind)];
  return (
    <li className={cn("group relative border-b border-border last:border-b-0", !n.read && "bg-accent-soft")}>
      <button type="button" onClick={onOpen} className="flex w-full gap-3 px-4 py-3 pr-10 text-left hover:bg-surface-2/60">
        <Icon data-kind={bellIcon(n.kind)} className="mt-0.5 size-4 shrink-0 text-accent" strokeWidth={1.75} />
        <span className="min-w-0 flex-1">
          <span className="line-clamp-2 text-sm font-semibold text-foreground">{n.title}</span>
          {n.body && <span className="mt-0.5 line-clamp-2 text-xs text-muted">{n.body}</span>}
          <span className="mt-1 block text-3xs text-muted-2">{notificationAge(n.created_at, Date.now())}</span>
        </span>
        {!n.read && <span aria-label="unread" className="mt-1.5 size-2 shrink-0 rounded-full bg-accent" />}
      </button>
      <button
        type="button"
        aria-label="Dismiss"
        onClick={onDismiss}
        className="absolute top-3 right-3 grid size-6 place-items-center rounded-md text-muted opacity-0 group-hover:opacity-100 hover:text-danger focus-visible:opacity-100"
      >
        <Trash2 className="size-3.5" />
      </button>
    </li>
  );
}
