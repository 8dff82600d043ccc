// A large reply in the real window: interviews_list with 1,000 interviews (about 3.6 MB of JSON)
// as a round trip, next to the page alone parsing the same text. Medians of 15 runs, in ms.
const v = window.__vantoro;
const ROWS = 1000;
const words = "we lose leads when the follow up slips and the crm never tells us who to call back next ";
if ((await v.invoke("interviews_list")).length < ROWS) {
  for (let i = 0; i < ROWS; i++) {
    await v.invoke("interviews_upsert", {
      payload: {
        agent_name: `Agent ${i} Müller`,
        brokerage: "North & South",
        raw_transcript: words.repeat(38) + i,
        notes: "réunion ✓",
        status: "raw",
      },
    });
  }
}
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const roundTrip = [];
const parseOnly = [];
let text = "";
for (let i = 0; i < 16; i++) {
  const t0 = performance.now();
  const rows = await v.invoke("interviews_list");
  const t1 = performance.now();
  if (i === 0) {
    text = JSON.stringify(rows);
    continue;  // warm-up
  }
  roundTrip.push(t1 - t0);
  const t2 = performance.now();
  JSON.parse(text);
  parseOnly.push(performance.now() - t2);
}
const t0 = performance.now();
await v.invoke("app_version");
return {
  rows: ROWS,
  bytes: text.length,
  round_trip_ms: median(roundTrip),
  round_trip_min_ms: Math.min(...roundTrip),
  round_trip_max_ms: Math.max(...roundTrip),
  page_parse_only_ms: median(parseOnly),
  app_version_ms: performance.now() - t0,
};
