// Round trips of one small and one large answer, in the app window or in the bare baseline window
// (same script in both): the large answer is the app's interviews_list, or the same bytes handed
// back by the bare window's handler and parsed with JSON.parse, as the app's page does.
const v = window.__vantoro;
const small = v ? () => v.invoke("app_version") : () => window.bridge("app_version");
const large = v
  ? () => v.invoke("interviews_list")
  : () => window.bridge("blob").then((text) => JSON.parse(text));
const time = async (call, runs) => {
  await call();
  const each = [];
  for (let i = 0; i < runs; i++) {
    const a = performance.now();
    await call();
    each.push(performance.now() - a);
  }
  each.sort((x, y) => x - y);
  return each[Math.floor(runs / 2)];
};
// The page clock ticks in whole milliseconds: the small call is timed in batches of 50.
const batch = async () => {
  for (let i = 0; i < 50; i++) await small();
};
const rows = await large();
return {
  small_ms: (await time(batch, 21)) / 50,
  large_ms: await time(large, 15),
  large_rows: Array.isArray(rows) ? rows.length : -1,
};
