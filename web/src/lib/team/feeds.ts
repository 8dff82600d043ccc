// Live feeds of the team space: one channel per name, shared by every listener of that name.
import type { RealtimeChannel, SupabaseClient } from "@supabase/supabase-js";
import { currentUser, getBackendClient } from "./client";

export interface FeedBinding {
  event: "INSERT" | "UPDATE" | "DELETE";
  table: string;
  filter?: string;
}

export interface FeedEvent {
  eventType: string;
  new: Record<string, unknown>;
  old: Record<string, unknown>;
}

type Listener = (payload: FeedEvent) => void;

interface Feed {
  channel: RealtimeChannel;
  listeners: Set<Listener>;
}

const feeds = new Map<string, Feed>();
// A channel being torn down keeps its name in the client until it is gone; a new one waits for that.
const closing = new Map<string, Promise<unknown>>();

function open(client: SupabaseClient, name: string, bindings: FeedBinding[]): Feed {
  const channel = client.channel(name);
  const feed: Feed = { channel, listeners: new Set() };
  for (const b of bindings) {
    channel.on(
      "postgres_changes" as never,
      { event: b.event, schema: "public", table: b.table, ...(b.filter ? { filter: b.filter } : {}) },
      (payload: { eventType: string; new?: Record<string, unknown>; old?: Record<string, unknown> }) => {
        const event = { eventType: payload.eventType, new: payload.new ?? {}, old: payload.old ?? {} };
        for (const listener of [...feed.listeners]) listener(event);
      },
    );
  }
  channel.subscribe();
  return feed;
}

function leave(client: SupabaseClient, name: string, feed: Feed, listener: Listener) {
  feed.listeners.delete(listener);
  if (feed.listeners.size > 0 || feeds.get(name) !== feed) return;
  feeds.delete(name);
  const done = client.removeChannel(feed.channel).catch(() => undefined).finally(() => {
    if (closing.get(name) === done) closing.delete(name);
  });
  closing.set(name, done);
}

export function subscribeFeed(
  name: string | ((ownId: string) => string),
  bindings: FeedBinding[] | ((ownId: string) => FeedBinding[]),
  deliver: (payload: FeedEvent) => void,
): () => void {
  let cancelled = false;
  let stop: (() => void) | null = null;
  // Each subscription is its own listener, even when one function is passed twice.
  const listener: Listener = (payload) => deliver(payload);

  void (async () => {
    const client = await getBackendClient();
    if (!client || cancelled) return;
    let ownId = "";
    if (typeof name === "function" || typeof bindings === "function") {
      const user = await currentUser();
      if (!user || cancelled) return;
      ownId = user.id;
    }
    const topic = typeof name === "function" ? name(ownId) : name;
    const binds = typeof bindings === "function" ? bindings(ownId) : bindings;
    while (closing.has(topic) && !feeds.has(topic)) await closing.get(topic);
    // A channel joins with the token the socket holds at that moment; until the session has been read
    // it holds none, and the join would count as anonymous (which may read nothing).
    await client.realtime.setAuth().catch(() => undefined);
    if (cancelled) return;
    let feed = feeds.get(topic);
    if (!feed) {
      feed = open(client, topic, binds);
      feeds.set(topic, feed);
    }
    feed.listeners.add(listener);
    const joined = feed;
    stop = () => leave(client, topic, joined, listener);
  })();

  return () => {
    cancelled = true;
    stop?.();
    stop = null;
  };
}
