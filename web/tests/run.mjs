#!/usr/bin/env node
// Runs the browser tests with Node's test runner: node web/tests/run.mjs [--soak-minutes N].
import { spawnSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const env = { ...process.env };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--soak-minutes" && i + 1 < args.length) env.VANTOREL_SOAK_MINUTES = args[++i];
  else {
    console.error(`web tests: unknown option ${args[i]}`);
    process.exit(1);
  }
}
const r = spawnSync(process.execPath, ["--test", "--test-reporter=tap", path.join(here, "browser.test.mjs")], {
  stdio: "inherit",
  env,
});
process.exit(r.status === null ? 1 : r.status);
