// Speed of the results page: navigation to the revenue chart painted with 30, 365 and 3,650 daily
// snapshots, side by side in one run (the shared page bench with only /results selected).
// Usage: VANTORO_HARNESS=build/vantoro-harness node bench/pages_results.mjs   (BENCH_RUNS=n)
process.env.BENCH_PAGES ??= "/results";
await import("./pages_workspace_b.mjs");
