// Lays out four links at fixed places for real mouse clicks, says so through the bridge, and
// waits until all four have been clicked.
const links = [
  ["_blank", "https://example.invalid/trusted-blank", 100],
  ["", "https://example.invalid/trusted-ctrl", 220],
  ["_blank", "https://example.invalid/trusted-alt", 340],
  ["", "mailto:trusted-alt@example.invalid", 460],
];
const start = location.href;
for (const [target, href, top] of links) {
  const a = document.createElement("a");
  a.href = href;
  if (target) a.target = target;
  a.textContent = href;
  a.style.cssText = `position:fixed;left:400px;top:${top}px;width:500px;height:80px;z-index:2147483647;` +
    "display:block;background:#fff;color:#000;font:16px sans-serif;";
  document.body.appendChild(a);
}
let clicks = 0;
window.addEventListener("click", () => { clicks += 1; }, true);
await window.__vantoro.invoke("setting_set", { key: "links-ready", value: "yes" });
for (let i = 0; i < 300 && clicks < 4; i++) await new Promise((r) => setTimeout(r, 100));
await new Promise((r) => setTimeout(r, 800));
return { clicks, stayed: location.href === start };
