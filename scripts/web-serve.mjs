#!/usr/bin/env node
// Serves the browser build (a folder of static files) on 127.0.0.1 and
// prints its address. Only files inside the folder are served, GET and HEAD
// only. Usage: web-serve.mjs FOLDER [PORT]   (port 0 or none: any free one)
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.wav': 'audio/wav',
};

export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405).end(); return; }
    let name;
    try { name = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch { res.writeHead(400).end(); return; }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    if (file !== root && !file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    let stat;
    try { stat = await fs.stat(file); } catch { res.writeHead(404).end(); return; }
    if (!stat.isFile()) { res.writeHead(404).end(); return; }
    // Revalidated on every load: a rebuilt page is never stale, an unchanged one is not sent again.
    const modified = stat.mtime.toUTCString();
    if (req.headers['if-modified-since'] === modified) { res.writeHead(304, { 'Last-Modified': modified }).end(); return; }
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
      'Last-Modified': modified,
    });
    if (req.method === 'HEAD') { res.end(); return; }
    createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) { console.error('usage: web-serve.mjs FOLDER [PORT]'); process.exit(2); }
  // A busy port gives way to any free one.
  const server = await serve(folder, Number(port || 0)).catch((e) => {
    if (e.code !== 'EADDRINUSE') throw e;
    return serve(folder, 0);
  });
  console.log(`Voxelle in the browser: http://127.0.0.1:${server.address().port}/`);
}
