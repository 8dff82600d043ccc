// Clicks every link case of the link rule; the test then looks at what reached the system browser.
// [target, href, modifiers, the page handles the click itself]
const rows = [
  ["_blank", "https://example.invalid/blank", {}, false],
  ["", "mailto:founder@example.invalid", { ctrlKey: true }, false],
  ["", "tel:+15550100", { shiftKey: true }, false],
  ["_blank", "https://example.invalid/alt", { altKey: true }, false],
  ["", "mailto:alt@example.invalid", { altKey: true, ctrlKey: true }, false],
  ["_blank", "https://example.invalid/meta", { metaKey: true }, false],
  ["_blank", "https://example.invalid/middle", { button: 1 }, false],
  ["_blank", "https://example.invalid/handled", {}, true],
  ["", "/settings", {}, true],
  ["_blank", "ftp://example.invalid/file", {}, false],
];
const start = location.href;
const prevented = [];
for (const [target, href, mods, pageHandles] of rows) {
  const a = document.createElement("a");
  a.href = href;
  if (target) a.target = target;
  a.textContent = href;
  if (pageHandles) a.addEventListener("click", (e) => e.preventDefault());
  document.body.appendChild(a);
  const ev = new MouseEvent("click", { bubbles: true, cancelable: true, button: 0, ...mods });
  a.dispatchEvent(ev);
  prevented.push(ev.defaultPrevented);
}
await new Promise((r) => setTimeout(r, 500));
return { stayed: location.href === start, prevented };
