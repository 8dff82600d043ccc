// Window control through the desktop operations under a window manager; answers each step's
// maximised flag and page size, and the window-resized events the page heard.
const v = window.__vantoro;
const events = [];
v.listen("window-resized", (p) => events.push(p));
const settle = () => new Promise((r) => setTimeout(r, 1200));
const steps = {};
const record = async (name) => {
  await settle();
  steps[name] = { maximized: await v.desktop("window_is_maximized"), width: innerWidth, height: innerHeight };
};
await v.desktop("window_maximize");
await record("maximize");
await v.desktop("window_unmaximize");
await record("unmaximize");
await v.desktop("window_toggle_maximize");
await record("toggle_on");
await v.desktop("window_toggle_maximize");
await record("toggle_off");
await v.desktop("window_set_fullscreen", { value: true });
await record("fullscreen_on");
await v.desktop("window_set_fullscreen", { value: false });
await record("fullscreen_off");
await v.desktop("window_minimize");
await record("minimize");
await v.invoke("setting_set", { key: "wm-minimized", value: "yes" });
await settle();
await v.desktop("window_unminimize");
await v.desktop("window_set_focus");
await record("unminimize");
return { steps, events };
