// Bridge cases run inside the real window: each entry is [name, passed, detail].
const v = window.__vantoro;
const cases = [];
const check = (name, ok, detail) => cases.push([name, !!ok, detail === undefined ? null : detail]);
const settle = (p) => p.then((value) => ({ value }), (error) => ({ error }));

// Sends on the raw channel the way a page script that lacks the key could.
const post = (text) => settle(window.webkit.messageHandlers.vantoro.postMessage(text));
const raw = (message) => post(JSON.stringify(message));
const refusedText = (r) => !("value" in r) && String(r.error && r.error.message).includes("bridge key refused");

let r = await settle(v.invoke("app_version"));
check("app_version answers the built-in version", r.value === "0.1.3", r);
r = await settle(v.invoke("db_path_str"));
check("db_path_str names vantoro.db in the data folder", String(r.value).endsWith("/dev.orlek.vantoro/vantoro.db"), r);
r = await settle(v.invoke("setting_set", { key: "probe", value: "été ✓" }));
check("a store command answers null", "value" in r && r.value === null, r);
r = await settle(v.invoke("setting_get", { key: "probe" }));
check("a store command reads what was written", r.value === "été ✓", r);
r = await settle(v.invoke("setting_get", { key: "never-set" }));
check("an unset setting answers null", "value" in r && r.value === null, r);

const failures = [
  ["an unknown command", "Nope", {}, "Command Nope not found"],
  ["a command in another case", "App_version", {}, "Command App_version not found"],
  ["a wrong argument type", "interviews_get", { id: 5 }, "invalid args `id` for command `interviews_get`: "],
  ["a missing argument", "interviews_get", {}, "invalid args `id` for command `interviews_get`: command interviews_get missing required key id"],
];
for (const [name, cmd, args, text] of failures) {
  r = await settle(v.invoke(cmd, args));
  check(`${name} rejects with its error text`, typeof r.error === "string" && r.error.startsWith(text), r);
}

// A worker command: its answer comes back from another thread (nothing listens on port 9).
r = await settle(v.invoke("update_check", { url: "http://127.0.0.1:9/manifest.json" }));
check("a worker command settles with one error text", typeof r.error === "string" && r.error.length > 0, r);

const many = await Promise.all(Array.from({ length: 50 }, () => v.invoke("app_version")));
check("50 calls in flight each get their own answer", many.length === 50 && many.every((x) => x === "0.1.3"));

for (const [name, message] of [
  ["a wrong key", { key: "0".repeat(32), kind: "invoke", cmd: "app_version", args: {} }],
  ["a missing key", { kind: "invoke", cmd: "app_version", args: {} }],
  ["a wrong key on a desktop operation", { key: "0".repeat(32), kind: "desktop", cmd: "window_is_maximized", args: {} }],
]) {
  r = await raw(message);
  check(`${name} is refused before any command runs`, refusedText(r), String(r.value || r.error));
}
// Inputs that once crashed the process or kept it busy for minutes, all without the key.
const hostile = [
  ["nested 50,000 levels", '{"kind":"invoke","cmd":"app_version","args":{"x":' + "[".repeat(50000) + "]".repeat(50000) + "}}"],
  ["an object of 160,000 keys", '{"kind":"invoke","cmd":"app_version","args":{' + Array.from({ length: 160000 }, (_, i) => `"k${i}":0`).join(",") + "}}"],
  ["an array of 4 million numbers", '{"kind":"invoke","cmd":"app_version","args":{"x":[' + "1,".repeat(4000000) + "1]}}"],
];
for (const [name, text] of hostile) {
  const started = performance.now();
  r = await post(text);
  check(`${name} without the key is refused`, refusedText(r), String(r.value || r.error));
  r = await settle(v.invoke("app_version"));
  check(`after ${name} the host still answers`, r.value === "0.1.3", { ms: performance.now() - started, r });
}
let deep = 0;
for (let i = 0; i < 100; i++) deep = [deep];
r = await settle(v.invoke("app_version", { deep }));
check("a keyed request nested too deep says so", r.error === "json error: the request is nested deeper than 64 levels", r);
const page = await fetch("/%");
check("a path with a malformed escape answers the start page", page.status === 200 && (await page.text()).includes("<html"), page.status);
await raw({ key: "f".repeat(32), kind: "invoke", cmd: "setting_set", args: { key: "refused", value: "x" } });
r = await settle(v.invoke("setting_get", { key: "refused" }));
check("a refused store command wrote nothing", "value" in r && r.value === null, r);
r = await post("not json");
check("a message that is not JSON is refused", refusedText(r), String(r.value || r.error));

check("the key is not visible to the page", typeof __VANTORO_KEY === "undefined" && !/[0-9a-f]{32}/.test(JSON.stringify(v) + Object.getOwnPropertyNames(v).join()));
check("the bridge says it is the desktop window", v.platform === "desktop");
check("the bridge object cannot be replaced", Object.isFrozen(v) && (() => { try { window.__vantoro = null; } catch (e) {} return window.__vantoro === v; })());

const desktopFailures = [
  ["an operation outside the list", "window_destroy", {}, "Command window_destroy not allowed by ACL"],
  ["a clipboard operation", "clipboard_read_text", {}, "Command clipboard_read_text not allowed by ACL"],
  ["a file URL", "open_url", { url: "file:///etc/passwd" }, "Not allowed to open url file:///etc/passwd"],
  ["a javascript URL", "open_url", { url: "javascript:alert(1)" }, "Not allowed to open url javascript:alert(1)"],
  ["a flag without its value", "window_set_fullscreen", {}, "invalid args `value` for command `window_set_fullscreen`: "],
  ["a flag of the wrong type", "window_set_always_on_top", { value: "yes" }, "invalid args `value` for command `window_set_always_on_top`: "],
  ["a message box without a message", "dialog_message", { title: "t" }, "invalid args `message` for command `dialog_message`: "],
  ["bad file filters", "dialog_open", { filters: [{ name: "x", extensions: "db" }] }, "invalid args `filters` for command `dialog_open`: "],
];
for (const [name, op, args, text] of desktopFailures) {
  r = await settle(v.desktop(op, args));
  check(`desktop: ${name} is refused`, typeof r.error === "string" && r.error.startsWith(text), r);
}
r = await settle(v.desktop("window_is_maximized"));
check("desktop: window_is_maximized answers false", r.value === false, r);
r = await settle(v.desktop("window_set_always_on_top", { value: true }));
check("desktop: window_set_always_on_top answers null", "value" in r && r.value === null, r);

// The security policy of the page is in force: no eval, inline handlers' hashes aside.
let evalBlocked = false;
try { (0, eval)("1"); } catch (e) { evalBlocked = true; }
check("the page runs under its security policy (eval is blocked)", evalBlocked);
const res = await fetch("/settings");
const csp = res.headers.get("content-security-policy") || "";
check("HTML answers carry the security policy", res.ok && csp.includes("default-src 'self'") && csp.includes("frame-ancestors 'none'"), csp);
check("a route without its file name answers its page", (await res.text()).includes("<html"));
localStorage.setItem("probe-key", "kept");
check("local storage works under the app origin", localStorage.getItem("probe-key") === "kept" && location.origin === "vantoro://app", location.origin);
return cases;
