// How the bell words ages, counts and kinds, and how a live arrival joins the list.
import { describe, expect, it } from "vitest";
import { badgeText, bellIcon, bellLabel, internalRoute, notificationAge, withArrival, type Notification } from "./notifications";

describe("notificationAge", () => {
  const now = Date.parse("2026-05-10T12:00:00Z");
  const ago = (s: number) => new Date(now - s * 1000).toISOString();
  it.each([
    [0, "just now"],
    [59, "just now"],
    [60, "1m ago"],
    [5 * 60 + 30, "5m ago"],
    [3600, "1h ago"],
    [23 * 3600 + 3599, "23h ago"],
    [86_400, "1d ago"],
    [6 * 86_400 + 1, "6d ago"],
  ])("%d seconds → %s", (s, text) => expect(notificationAge(ago(s), now)).toBe(text));
  it("older than a week is the locale's date", () => {
    expect(notificationAge(ago(8 * 86_400), now)).toBe(new Date(now - 8 * 86_400_000).toLocaleDateString());
  });
});

describe("bell texts", () => {
  it.each([
    [0, "0", "Notifications"],
    [5, "5", "Notifications (5 unread)"],
    [99, "99", "Notifications (99 unread)"],
    [150, "99+", "Notifications (150 unread)"],
  ])("%d unread", (n, badge, label) => {
    expect(badgeText(n)).toBe(badge);
    expect(bellLabel(n)).toBe(label);
  });
  it.each([
    ["dm", "dm"],
    ["forum_reply", "forum_reply"],
    ["team_join_request", "team_join_request"],
    ["team_join_approved", "bell"],
  ])("kind %s → icon %s", (kind, icon) => expect(bellIcon(kind)).toBe(icon));
  it.each([
    ["/messages?user=1", "/messages?user=1"],
    ["/forum", "/forum"],
    ["//evil.example", null],
    ["https://evil.example", null],
    [null, null],
  ])("link %j → %j", (link, route) => expect(internalRoute(link)).toBe(route));
});

describe("withArrival", () => {
  const n = (id: string) => ({ id }) as Notification;
  it("puts the new one on top and keeps thirty", () => {
    const list = Array.from({ length: 30 }, (_, i) => n(String(i)));
    const next = withArrival(list, n("new"));
    expect(next).toHaveLength(30);
    expect(next[0].id).toBe("new");
    expect(next[29].id).toBe("28");
  });
  it("ignores an id already shown", () => {
    expect(withArrival([n("a")], n("a")).map((x) => x.id)).toEqual(["a"]);
  });
});
