// Bridge round trips in the real window: 1,000 sequential calls per command. The page clock ticks
// in whole milliseconds, so calls are timed in 40 back-to-back batches of 25 and the per-call
// median is the median batch time divided by 25.
const BATCHES = 40;
const PER_BATCH = 25;
let tick = Infinity;
for (let i = 0, last = performance.now(); i < 10000; i++) {
  const now = performance.now();
  if (now > last) { tick = Math.min(tick, now - last); last = now; }
}
const run = async (label, call) => {
  for (let i = 0; i < 50; i++) await call();  // warm-up
  const perCall = [];
  const t0 = performance.now();
  for (let b = 0; b < BATCHES; b++) {
    const a = performance.now();
    for (let i = 0; i < PER_BATCH; i++) await call();
    perCall.push((performance.now() - a) / PER_BATCH);
  }
  const total = performance.now() - t0;
  perCall.sort((x, y) => x - y);
  return {
    label,
    calls: BATCHES * PER_BATCH,
    median_ms: perCall[Math.floor(BATCHES / 2)],
    p95_batch_ms: perCall[Math.floor(BATCHES * 0.95)],
    mean_ms: total / (BATCHES * PER_BATCH),
  };
};
const v = window.__vantoro;
const results = [
  await run("app_version (direct command)", () => v.invoke("app_version")),
  await run("setting_get (store command, SQLite read)", () => v.invoke("setting_get", { key: "bench" })),
  await run("window_is_maximized (desktop operation)", () => v.desktop("window_is_maximized")),
  await run("page-only promise (no bridge, baseline)", () => Promise.resolve(1)),
];
return { timer_resolution_ms: tick, results };
