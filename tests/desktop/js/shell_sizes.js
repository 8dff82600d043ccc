// The shell's fixed sizes as the real web view lays them out, as a case table.
const find = async (selector) => {
  for (let i = 0; i < 400; i++) {
    const el = document.querySelector(selector);
    if (el) return el;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error("no " + selector);
};
const size = (el) => {
  const r = el.getBoundingClientRect();
  return [Math.round(r.width * 100) / 100, Math.round(r.height * 100) / 100];
};
const bar = await find("[data-testid=titlebar]");
const top = await find("[data-testid=topbar]");
const side = await find("[data-testid=sidebar]");
const cases = [
  ["title bar is 32 px high", size(bar)[1] === 32, size(bar)],
  ["top bar is 56 px high", size(top)[1] === 56, size(top)],
  ["sidebar is 244 px wide", size(side)[0] === 244, size(side)],
];
for (const name of ["Minimize", "Maximize", "Close"]) {
  const button = bar.querySelector(`button[aria-label=${name}]`);
  const s = button && size(button);
  cases.push([`${name} button is 44 x 32 px`, Boolean(s) && s[0] === 44 && s[1] === 32, s]);
}
return cases;
