// Writes the large seeds of the bridge fuzz target (the inputs that once crashed the host or kept it
// busy without a key) into the folder given, so megabytes of them need not live in the repository.
// Usage: node make_seeds.mjs DIR
import fs from "node:fs";
import path from "node:path";

const dir = process.argv[2];
if (!dir) {
  console.error("usage: node make_seeds.mjs DIR");
  process.exit(2);
}
fs.mkdirSync(dir, { recursive: true });
const key = "0123456789abcdef0123456789abcdef";
const deep = "[".repeat(50000) + "]".repeat(50000);
const wide = "{" + Array.from({ length: 160000 }, (_, i) => `"k${i}":0`).join(",") + "}";
const numbers = "[" + "1,".repeat(4000000) + "1]";
const seeds = {
  // Whole messages without a key, as an attacker posts them.
  "keyless-deep.json": `{"cmd":"app_version","args":{"x":${deep}}}`,
  "keyless-wide.json": `{"cmd":"app_version","args":${wide}}`,
  "keyless-array.json": `{"cmd":"app_version","args":{"x":${numbers}}}`,
  // Bare values: the target also decodes each input as the args of a keyed message.
  "args-deep.json": `{"x":${deep}}`,
  "args-wide.json": wide,
  "args-array.json": `{"x":${numbers}}`,
  "keyed-deep.json": `{"key":"${key}","cmd":"app_version","args":{"x":${deep}}}`,
};
for (const [name, text] of Object.entries(seeds)) fs.writeFileSync(path.join(dir, name), text);
