// The page-side bridge object in the loopback harness: host commands go to POST /invoke on the
// page's own origin; desktop operations are answered in the browser (there is no window to drive).
// The harness replaces the quoted key placeholder below with the launch's key.
(() => {
  "use strict";
  const key = "__VANTORO_BRIDGE_KEY__";
  // The GitHub stand-in's address when the harness was given one; empty means the real API.
  const githubUrl = "__VANTORO_GITHUB_URL__";

  const invoke = async (cmd, args) => {
    let response;
    try {
      response = await fetch("/invoke", {
        method: "POST",
        headers: { "content-type": "application/json" },
        // The key first: the host refuses anything else after reading a few bytes.
        body: JSON.stringify({ key, cmd, args: args ?? {} }),
      });
    } catch (e) {
      throw "bridge unreachable: " + (e && e.message ? e.message : String(e));
    }
    let body;
    try {
      body = await response.json();
    } catch {
      throw "bridge answered HTTP " + response.status + " without JSON";
    }
    if (body && Object.prototype.hasOwnProperty.call(body, "ok")) return body.ok;
    throw body && Object.prototype.hasOwnProperty.call(body, "err") ? body.err : "bridge answered HTTP " + response.status;
  };

  const allowedSchemes = ["http:", "https:", "mailto:", "tel:"];
  // URLs handed to open_url, for tests that check where a link would have gone.
  const opened = [];
  // File pickers: each call is recorded with its options; a test queues the path the next one
  // answers (none queued is a cancelled picker).
  const dialogs = [];
  const picks = [];
  const pick = (op) => async (args) => {
    dialogs.push({ op, ...(args ?? {}) });
    return picks.length > 0 ? picks.shift() : null;
  };
  const notificationPermission = () =>
    typeof Notification === "undefined" ? "denied" : Notification.permission;
  const none = async () => null;

  const ops = {
    window_minimize: none,
    window_maximize: none,
    window_unmaximize: none,
    window_toggle_maximize: none,
    window_unminimize: none,
    window_show: none,
    window_set_focus: none,
    window_close: none,
    window_start_dragging: none,
    window_set_fullscreen: none,
    window_set_always_on_top: none,
    window_is_maximized: async () => false,
    dialog_open: pick("dialog_open"),
    dialog_save: pick("dialog_save"),
    dialog_message: none,
    // Same refusal text as the desktop window's opener.
    open_url: async (args) => {
      const url = String(args && args.url);
      let scheme = "";
      try {
        scheme = new URL(url).protocol;
      } catch {}
      if (!allowedSchemes.includes(scheme)) throw "Not allowed to open url " + url;
      opened.push(url);
      return null;
    },
    notification_permission: async () => notificationPermission(),
    notification_request: async () =>
      typeof Notification === "undefined" ? "denied" : await Notification.requestPermission(),
    notification_show: async (args) => {
      if (notificationPermission() === "granted")
        new Notification(String((args && args.title) ?? ""), { body: String((args && args.body) ?? "") });
      return null;
    },
  };

  const desktop = async (op, args) => {
    if (typeof op !== "string" || !Object.prototype.hasOwnProperty.call(ops, op))
      throw "Command " + String(op) + " not allowed by ACL";
    return ops[op](args ?? {});
  };

  const listen = (_event, _cb) => () => {};

  Object.defineProperty(window, "__vantoro", {
    value: Object.freeze({
      invoke,
      desktop,
      listen,
      platform: "harness",
      urls: Object.freeze(githubUrl ? { github: githubUrl } : {}),
    }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
  Object.defineProperty(window, "__vantoroHarness", {
    value: Object.freeze({ opened, dialogs, picks }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
