// Scroll frames of a page list with a Chromium trace beside them: frame deltas, the renderer main
// thread's CPU per frame split into script/style/layout/paint/gc (and the costliest trace events),
// the CPU of the other threads that make a frame (compositor, raster, display compositor), and where
// the long frames happen. `scrollControl` scrolls a static page of the same geometry the same way,
// so page cost can be told from machine noise; `scrollAllocations` says what the scroll allocates.

import { writeFileSync } from "node:fs";
import { join } from "node:path";

const CATEGORIES = ["devtools.timeline", "disabled-by-default-devtools.timeline", "blink.user_timing", "v8", "blink.gc", "toplevel"];
const MARK = /^vframe:(\d+)$/;

/** Which kind of work a main-thread trace event is (its self time is counted under it). */
function kindOf(name) {
  if (/GC|Scavenge|Sweep|Mark(ing)?Compact/i.test(name)) return "gc";
  if (/^(FunctionCall|EvaluateScript|TimerFire|FireAnimationFrame|EventDispatch|RunMicrotasks|v8\.|V8\.|FireIdleCallback|ResourceReceivedData)/.test(name)) return "script";
  if (/^(UpdateLayoutTree|RecalculateStyles|ParseAuthorStyleSheet|ScheduleStyleRecalculation)$/.test(name)) return "style";
  if (/^(Layout|LayoutShift|IntersectionObserverController|ResizeObserver)/.test(name)) return "layout";
  if (/^(Paint|PrePaint|PaintImage|UpdateLayer|UpdateLayerTree|Layerize|CompositeLayers|Commit|RasterTask|Decode)/.test(name)) return "paint";
  return "other";
}

const KINDS = ["script", "style", "layout", "paint", "gc", "other"];
const blank = () => Object.fromEntries(KINDS.map((k) => [k, 0]));
const round = (n) => +n.toFixed(2);
const pick = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];

/** Self time (thread CPU when the trace has it, else wall) of each complete event on one thread. */
function selfTimes(events) {
  const xs = events.filter((e) => e.ph === "X" && e.dur !== undefined).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const out = [];
  const stack = [];
  for (const e of xs) {
    while (stack.length && stack[stack.length - 1].end <= e.ts) stack.pop();
    const cost = e.tdur ?? e.dur;
    const item = { ts: e.ts, name: e.name, self: cost, end: e.ts + e.dur, top: stack.length === 0 };
    if (stack.length) stack[stack.length - 1].item.self -= cost;
    stack.push({ end: item.end, item });
    out.push(item);
  }
  return out;
}

/** Splits the renderer main thread's work into the frames between consecutive marks. */
function framesFromTrace(events) {
  const marks = events.filter((e) => MARK.test(e.name ?? "") && e.cat?.includes("blink.user_timing"));
  if (marks.length < 2) return null;
  const { pid, tid } = marks[0];
  const starts = [...new Map(marks.map((m) => [Number(MARK.exec(m.name)[1]), m.ts])).entries()].sort((a, b) => a[0] - b[0]);
  const frames = starts.slice(0, -1).map(([index, ts], k) => ({ index, from: ts, to: starts[k + 1][1], busy: 0, kinds: blank(), names: new Map() }));
  const own = events.filter((e) => e.pid === pid && e.tid === tid);
  const byName = new Map();
  for (const e of selfTimes(own)) {
    const f = frames.find((x) => e.ts >= x.from && e.ts < x.to);
    if (!f) continue;
    const ms = Math.max(0, e.self) / 1000;
    f.kinds[kindOf(e.name)] += ms;
    f.names.set(e.name, (f.names.get(e.name) ?? 0) + ms);
    byName.set(e.name, (byName.get(e.name) ?? 0) + ms);
    if (e.top) f.busy += (e.end - e.ts) / 1000;
  }
  return { frames, byName, threads: threadCpu(events, starts[0][1], starts.at(-1)[1], frames.length) };
}

// Threads that take part in a frame, by the names Chromium gives them.
const THREADS = [
  ["main", "Renderer", /^CrRendererMain$/],
  ["compositor", "Renderer", /^Compositor$/],
  ["raster", "Renderer", /^(ThreadPoolForegroundWorker|CompositorTileWorker)/],
  ["display", "GPU Process", /^VizCompositorThread$/],
];

/**
 * CPU per frame of each frame-making thread between the first and last mark: the summed thread
 * time of its outermost tasks. Unlike frame deltas, this hardly moves when the machine is busy.
 */
function threadCpu(events, from, to, frames) {
  const meta = (name) => new Map(events.filter((e) => e.ph === "M" && e.name === name).map((e) => [e.name === "process_name" ? e.pid : `${e.pid}:${e.tid}`, e.args.name]));
  const procs = meta("process_name");
  const threads = meta("thread_name");
  const busy = new Map();
  for (const e of events) {
    if (e.ph !== "X" || e.ts < from || e.ts > to || e.dur === undefined) continue;
    const key = `${e.pid}:${e.tid}`;
    const kind = THREADS.find(([, proc, name]) => procs.get(e.pid) === proc && name.test(threads.get(key) ?? ""))?.[0];
    if (!kind) continue;
    if (!busy.has(key)) busy.set(key, { kind, events: [] });
    busy.get(key).events.push(e);
  }
  const out = Object.fromEntries(THREADS.map(([k]) => [k, 0]));
  for (const { kind, events: xs } of busy.values()) {
    xs.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    let end = 0;
    for (const e of xs) if (e.ts >= end) (out[kind] += (e.tdur ?? e.dur) / 1000), (end = e.ts + e.dur);
  }
  for (const k of Object.keys(out)) out[k] = round(out[k] / frames);
  out.total = round(Object.values(out).reduce((a, b) => a + b, 0));
  return out;
}

async function traced(page, run) {
  const cdp = await page.context().newCDPSession(page);
  const events = [];
  cdp.on("Tracing.dataCollected", (m) => events.push(...m.value));
  const done = new Promise((r) => cdp.once("Tracing.tracingComplete", r));
  // A kept trace also says what the compositor waited for (its scheduler's states).
  const categories = process.env.BENCH_TRACE_DIR ? [...CATEGORIES, "cc", "disabled-by-default-cc.debug.scheduler"] : CATEGORIES;
  await cdp.send("Tracing.start", { traceConfig: { includedCategories: categories }, transferMode: "ReportEvents" });
  const result = await run();
  await cdp.send("Tracing.end");
  await done;
  await cdp.detach();
  // BENCH_TRACE_DIR keeps each trace (Chrome's JSON trace format) for a closer look at single frames.
  if (process.env.BENCH_TRACE_DIR) {
    const file = join(process.env.BENCH_TRACE_DIR, `scroll-${Date.now()}.json`);
    writeFileSync(file, JSON.stringify({ traceEvents: events }));
    console.error(`trace: ${file}`);
  }
  return { result, events };
}

/**
 * Scrolls the list's scroller `step` px a frame for `count` frames; deltas and scroll offsets per frame,
 * and with `countElements` the elements inserted into and removed from the scroller (a list that
 * recycles its rows updates them in place instead).
 */
function scrollInPage({ sel, step, count, countElements = false }) {
  return (async () => {
    const row = document.querySelector(sel);
    let el = row;
    while (el && !(el.scrollHeight > el.clientHeight && /auto|scroll/.test(getComputedStyle(el).overflowY))) el = el.parentElement;
    if (!el) return null;
    const box = el.getBoundingClientRect();
    const geometry = {
      left: box.left, top: box.top, width: box.width, height: el.clientHeight,
      scroll_height: el.scrollHeight, row_height: row.getBoundingClientRect().height,
    };
    const deltas = [];
    const tops = [];
    const elements = { inserted: 0, removed: 0 };
    const isElement = (n) => n.nodeType === 1;
    const watch = countElements
      ? new MutationObserver((records) => {
          for (const r of records) {
            elements.inserted += [...r.addedNodes].filter(isElement).length;
            elements.removed += [...r.removedNodes].filter(isElement).length;
          }
        })
      : null;
    watch?.observe(el, { childList: true, subtree: true });
    let last = performance.now();
    for (let f = 0; f <= count; f++) {
      await new Promise((r) => requestAnimationFrame(r));
      performance.mark(`vframe:${f}`);
      const now = performance.now();
      if (f > 0) deltas.push(now - last), tops.push(el.scrollTop);
      last = now;
      el.scrollTop += step;
    }
    watch?.takeRecords().forEach((r) => {
      elements.inserted += [...r.addedNodes].filter(isElement).length;
      elements.removed += [...r.removedNodes].filter(isElement).length;
    });
    watch?.disconnect();
    return { deltas, tops, geometry, elements };
  })();
}

/**
 * Scrolls the scroller around `row` and reports frame deltas (median, p95, over 16.7 and 25 ms,
 * dropped = over 1.5× the median), the main thread's CPU per frame by kind of work, and the
 * slowest frames with their scroll offset.
 */
export async function scrollFrames(page, row, { step = 40, count = 180, worst = 5 } = {}) {
  const { result, events } = await traced(page, () => page.evaluate(scrollInPage, { sel: row, step, count }));
  if (!result) return null;
  const { deltas, tops, geometry } = result;
  const sorted = [...deltas].sort((a, b) => a - b);
  const median = pick(sorted, 0.5);
  const out = {
    frames: deltas.length,
    median_frame_ms: round(median),
    p95_frame_ms: round(pick(sorted, 0.95)),
    over_16_7: deltas.filter((d) => d > 16.7).length,
    over_25: deltas.filter((d) => d > 25).length,
    dropped: deltas.filter((d) => d > median * 1.5).length,
  };
  Object.defineProperty(out, "geometry", { value: geometry, enumerable: false });
  const split = framesFromTrace(events);
  if (!split) return out;
  const { frames, byName, threads } = split;
  const cpu = frames.map((f) => KINDS.reduce((s, k) => s + f.kinds[k], 0)).sort((a, b) => a - b);
  const mean = blank();
  for (const f of frames) for (const k of KINDS) mean[k] += f.kinds[k] / frames.length;
  out.main_cpu_ms = { median: round(pick(cpu, 0.5)), p95: round(pick(cpu, 0.95)) };
  out.cpu_ms_per_frame_by_thread = threads;
  out.mean_cpu_ms_by_kind = Object.fromEntries(KINDS.map((k) => [k, round(mean[k])]));
  out.mean_cpu_ms_top_events = Object.fromEntries(
    [...byName].sort((a, b) => b[1] - a[1]).slice(0, 6).map(([name, ms]) => [name, round(ms / frames.length)]),
  );
  out.slowest = frames
    .map((f) => ({ frame: f.index, ms: deltas[f.index] ?? 0, f }))
    .sort((a, b) => b.ms - a.ms)
    .slice(0, worst)
    .map(({ frame, ms, f }) => ({
      frame,
      ms: round(ms),
      scroll_top: tops[frame],
      busy_ms: round(f.busy),
      ...Object.fromEntries(KINDS.filter((k) => f.kinds[k] >= 0.5).map((k) => [k, round(f.kinds[k])])),
      // What the frame's time went to, by trace event (self time): which GC, whose style recalc.
      top: Object.fromEntries([...f.names].sort((a, b) => b[1] - a[1]).slice(0, 4).map(([name, ms]) => [name, round(ms)])),
    }));
  return out;
}

/**
 * A static page of plain rows (no script, no React) whose scroller has the measured list's place,
 * size and scroll height, for scrolling the same way in the same browser: its long frames are the
 * machine's and Chromium's own, the floor a page's figures stand on.
 */
export async function loadControl(page, g) {
  const rowHeight = Math.max(16, Math.round(g.row_height));
  const rows = Math.ceil(g.scroll_height / rowHeight);
  await page.setContent(`<!doctype html><style>
    html, body { margin: 0; height: 100%; overflow: hidden; background: #141416; color: #d8d8dc; font: 13px/20px sans-serif; }
    #control { position: absolute; left: ${g.left}px; top: ${g.top}px; width: ${g.width}px; height: ${g.height}px; overflow-y: auto; background: #1b1b1f; }
    .row { height: ${rowHeight}px; box-sizing: border-box; padding: 8px 16px; border-bottom: 1px solid #2c2c31; white-space: nowrap; overflow: hidden; }
  </style><div id="control">${Array.from({ length: rows }, (_, i) => `<div class="row">Row ${i + 1} · plain text of about the length of a record</div>`).join("")}</div>`);
  return ".row";
}

/** `scrollFrames` of the static control page laid out like the list `figures` came from. */
export async function scrollControl(page, figures, options) {
  if (!figures?.geometry) return null;
  const row = await loadControl(page, figures.geometry);
  const out = await scrollFrames(page, row, options);
  if (!out) return null;
  const { frames, median_frame_ms, p95_frame_ms, over_16_7, over_25, dropped, main_cpu_ms, cpu_ms_per_frame_by_thread } = out;
  return { frames, median_frame_ms, p95_frame_ms, over_16_7, over_25, dropped, main_cpu_ms, cpu_ms_per_frame_by_thread };
}

/**
 * The same scroll again (from where the list now stands) under V8's sampling heap profiler, without
 * a trace (tracing allocates on its own): kilobytes the page allocated per frame, and the functions
 * that allocated most, which is where a scroll's garbage collections come from.
 */
export async function scrollAllocations(page, row, { step = 40, count = 180, sites = 4 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("HeapProfiler.enable");
  await cdp.send("HeapProfiler.startSampling", {
    samplingInterval: 4096,
    includeObjectsCollectedByMajorGC: true,
    includeObjectsCollectedByMinorGC: true,
  });
  const result = await page.evaluate(scrollInPage, { sel: row, step, count });
  const { profile } = await cdp.send("HeapProfiler.stopSampling");
  await cdp.detach();
  if (!result) return null;
  const bySite = new Map();
  let total = 0;
  const walk = (node) => {
    const { functionName, url, lineNumber } = node.callFrame;
    const site = `${functionName || "(anonymous)"} ${url.split("/").pop()}:${lineNumber + 1}`;
    if (node.selfSize) bySite.set(site, (bySite.get(site) ?? 0) + node.selfSize), (total += node.selfSize);
    node.children.forEach(walk);
  };
  walk(profile.head);
  const perFrame = (bytes) => round(bytes / 1024 / count);
  return {
    kb_per_frame: perFrame(total),
    top_sites_kb_per_frame: Object.fromEntries(
      [...bySite].sort((a, b) => b[1] - a[1]).slice(0, sites).map(([site, bytes]) => [site, perFrame(bytes)]),
    ),
  };
}

/**
 * The same scroll once more, counting the elements inserted into and removed from the scroller per
 * frame: what a row coming into view costs the document (a list recycling its rows inserts none).
 */
export async function scrollElements(page, row, { step = 40, count = 90 } = {}) {
  const result = await page.evaluate(scrollInPage, { sel: row, step, count, countElements: true });
  if (!result) return null;
  return { inserted_per_frame: round(result.elements.inserted / count), removed_per_frame: round(result.elements.removed / count) };
}
