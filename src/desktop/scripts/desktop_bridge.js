// The page-side bridge object of the desktop window (window.__vantoro) over WebKit's message channel.
// The host wraps this file in a function that binds __VANTORO_KEY for this launch only.
"use strict";

const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vantoro;
// Kept now so a page that later replaces postMessage cannot see the key.
const post = channel ? channel.postMessage.bind(channel) : null;
const listeners = new Map();

function send(kind, name, args) {
  if (!post) return Promise.reject("bridge unavailable");
  // The key first: the host refuses anything else after reading a few bytes.
  const message = JSON.stringify({ key: __VANTORO_KEY, kind, cmd: name, args: args === undefined ? {} : args });
  return post(message).then(
    (answer) => {
      const settled = JSON.parse(answer);
      if ("ok" in settled) return settled.ok;
      throw settled.err;
    },
    (error) => {
      throw error && error.message ? error.message : String(error);
    },
  );
}

const bridge = {
  invoke: (cmd, args) => send("invoke", cmd, args),
  desktop: (op, args) => send("desktop", op, args),
  listen(event, cb) {
    if (!listeners.has(event)) listeners.set(event, new Set());
    listeners.get(event).add(cb);
    return () => listeners.get(event).delete(cb);
  },
  platform: "desktop",
};

// The host pushes events through this; it is not part of the pages' contract.
Object.defineProperty(bridge, "__emit", {
  value(event, payload) {
    const set = listeners.get(event);
    if (!set) return;
    for (const cb of Array.from(set)) {
      try {
        cb(payload);
      } catch (e) {
        console.error(e);
      }
    }
  },
});

Object.defineProperty(window, "__vantoro", { value: Object.freeze(bridge), enumerable: false });
