#!/usr/bin/env node
// Serves the web build for testing: loopback only unless told otherwise, the wasm MIME type that
// streaming compilation wants, and brotli or gzip for clients that accept them (as a game portal's
// server would), compressed once per file version and kept in memory.
//
//   node web/serve.mjs [--dir build/web] [--host 127.0.0.1] [--port 8080] [--quiet]
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const options = { dir: path.join(here, "..", "build", "web"), host: "127.0.0.1", port: 8080, quiet: false };
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  if (a === "--quiet") options.quiet = true;
  else if (["--dir", "--host", "--port"].includes(a) && i + 1 < process.argv.length) options[a.slice(2)] = process.argv[++i];
  else {
    console.error(`serve: unknown option ${a}`);
    process.exit(1);
  }
}
options.port = Number(options.port);
const root = path.resolve(options.dir);
if (!fs.existsSync(path.join(root, "index.html"))) {
  console.error(`serve: ${root} has no index.html (run make web first)`);
  process.exit(1);
}

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".txt": "text/plain; charset=utf-8",
};
const compressible = new Set([".html", ".js", ".mjs", ".css", ".json", ".wasm", ".data", ".svg", ".txt"]);
const cache = new Map(); // path -> { key, br, gzip }

function encoded(file, stat, encoding) {
  const key = `${stat.size}:${stat.mtimeMs}`;
  let entry = cache.get(file);
  if (!entry || entry.key !== key) {
    entry = { key };
    cache.set(file, entry);
  }
  if (!entry[encoding]) {
    const raw = fs.readFileSync(file);
    entry[encoding] =
      encoding === "br"
        ? zlib.brotliCompressSync(raw, {
            params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length },
          })
        : zlib.gzipSync(raw, { level: 9 });
  }
  return entry[encoding];
}

function send(res, status, text) {
  res.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", "Content-Length": Buffer.byteLength(text) });
  res.end(text);
}

const server = http.createServer((req, res) => {
  if (req.method !== "GET" && req.method !== "HEAD") return send(res, 405, "GET only\n");
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
  } catch {
    return send(res, 400, "bad address\n");
  }
  if (rel.endsWith("/")) rel += "index.html";
  const file = path.resolve(root, "." + rel);
  // Nothing outside the served folder, whatever the address says.
  if (file !== root && !file.startsWith(root + path.sep)) return send(res, 403, "outside the site\n");
  let stat;
  try {
    stat = fs.statSync(file);
  } catch {
    return send(res, 404, "not found\n");
  }
  if (!stat.isFile()) return send(res, 404, "not found\n");
  const ext = path.extname(file).toLowerCase();
  const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
  const headers = {
    "Content-Type": types[ext] || "application/octet-stream",
    "Cache-Control": "no-cache",
    ETag: etag,
    Vary: "Accept-Encoding",
    "X-Content-Type-Options": "nosniff",
  };
  if (req.headers["if-none-match"] === etag) {
    res.writeHead(304, headers);
    return res.end();
  }
  const accept = String(req.headers["accept-encoding"] || "");
  let body;
  if (compressible.has(ext) && /\bbr\b/.test(accept)) {
    body = encoded(file, stat, "br");
    headers["Content-Encoding"] = "br";
  } else if (compressible.has(ext) && /\bgzip\b/.test(accept)) {
    body = encoded(file, stat, "gzip");
    headers["Content-Encoding"] = "gzip";
  } else {
    body = fs.readFileSync(file);
  }
  headers["Content-Length"] = body.length;
  res.writeHead(200, headers);
  if (req.method === "HEAD") return res.end();
  res.end(body);
  if (!options.quiet) console.log(`${req.method} ${rel} ${body.length} bytes${headers["Content-Encoding"] ? " " + headers["Content-Encoding"] : ""}`);
});

server.on("error", (err) => {
  console.error(`serve: ${err.message}`);
  process.exit(1);
});
server.listen(options.port, options.host, () => {
  const { port } = server.address();
  const loopback = ["127.0.0.1", "localhost", "::1"].includes(options.host);
  console.log(`Serving ${root} at http://${options.host.includes(":") ? `[${options.host}]` : options.host}:${port}/`);
  if (!loopback)
    console.log("Listening beyond this machine: anyone on the network can load the game while this runs.");
  if (process.send) process.send({ port });
});
for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => server.close(() => process.exit(0)));
