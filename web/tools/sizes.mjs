#!/usr/bin/env node
// The web build's download, as built and as served compressed: writes files.json beside the page
// (the loading screen's progress reads it) and prints one line per file and the totals against
// the budget (20 MB as served at most; 7.5 MB compressed is the aim).
//
//   node web/tools/sizes.mjs [build/web]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const dir = path.resolve(process.argv[2] || "build/web");
const initial = ["index.html", "page.css", "page.js", "vantorel.js", "vantorel.wasm", "vantorel.data"];
const files = {};
const rows = [];
let raw = 0;
let gz = 0;
let br = 0;
for (const name of initial) {
  const file = path.join(dir, name);
  if (!fs.existsSync(file)) {
    console.error(`sizes: ${file} is missing`);
    process.exit(1);
  }
  const bytes = fs.readFileSync(file);
  const g = zlib.gzipSync(bytes, { level: 9 }).length;
  const b = zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }).length;
  files[name] = bytes.length;
  raw += bytes.length;
  gz += g;
  br += b;
  rows.push([name, bytes.length, g, b]);
}
fs.writeFileSync(path.join(dir, "files.json"), JSON.stringify(files) + "\n");

const mb = (n) => (n / 1048576).toFixed(2).padStart(6) + " MB";
console.log("web download       as built       gzip     brotli");
for (const [name, r, g, b] of rows) console.log(`  ${name.padEnd(15)} ${mb(r)}  ${mb(g)}  ${mb(b)}`);
console.log(`  ${"total".padEnd(15)} ${mb(raw)}  ${mb(gz)}  ${mb(br)}`);
const served = Math.min(raw, gz, br);
console.log(
  `budget: ${mb(raw)} uncompressed (at most 20 MB), ${mb(served)} compressed as served (aim 7.5 MB): ` +
    (raw <= 20 * 1048576 ? "within" : "OVER") +
    (served <= 7.5 * 1048576 ? ", aim met" : ", above the aim")
);
