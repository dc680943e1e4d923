// A static HTTP server over one folder (the pages' folder web/) on the loopback address, for the
// browser tests. GET and HEAD only; a path with a ".." segment (also percent-encoded), a NUL, or
// one that resolves outside the folder (a symbolic link) is refused with 403; a missing file, a
// folder, or a file of an unknown extension answers 404. Nothing is cached.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

export const MIME_TYPES = {
  html: 'text/html; charset=utf-8',
  js: 'text/javascript; charset=utf-8',
  mjs: 'text/javascript; charset=utf-8',
  css: 'text/css; charset=utf-8',
  json: 'application/json; charset=utf-8',
  svg: 'image/svg+xml',
  png: 'image/png',
  jpg: 'image/jpeg',
  gif: 'image/gif',
  webp: 'image/webp',
  ico: 'image/x-icon',
  woff: 'font/woff',
  woff2: 'font/woff2',
  ttf: 'font/ttf',
  otf: 'font/otf',
  wasm: 'application/wasm',
  txt: 'text/plain; charset=utf-8',
  xml: 'application/xml; charset=utf-8',
  map: 'application/json; charset=utf-8',
};

// The file under root that the request path names, or {status} when there is none to serve.
function resolveFile(root, rawPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(rawPath.split('?')[0].split('#')[0]);
  } catch {
    return { status: 400 };
  }
  if (decoded.includes('\0') || decoded.includes('\\')) return { status: 403 };
  const segments = decoded.split('/');
  if (segments.includes('..')) return { status: 403 };
  const file = path.join(root, ...segments);
  let real;
  try {
    real = fs.realpathSync(file);
  } catch {
    return { status: 404 };
  }
  if (real !== root && !real.startsWith(root + path.sep)) return { status: 403 };
  const type = MIME_TYPES[path.extname(real).slice(1).toLowerCase()];
  if (!type || !fs.statSync(real).isFile()) return { status: 404 };
  return { file: real, type };
}

// Starts the server over root; answers {url, close()}, url ending in "/".
export async function startServer(root) {
  const realRoot = fs.realpathSync(root);
  const server = http.createServer((request, response) => {
    const answer = (status, type, body) => {
      response.writeHead(status, { 'Content-Type': type, 'Cache-Control': 'no-store' });
      response.end(request.method === 'HEAD' ? undefined : body);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      answer(405, 'text/plain', 'method not allowed');
      return;
    }
    const found = resolveFile(realRoot, request.url);
    if (!found.file) {
      answer(found.status, 'text/plain', http.STATUS_CODES[found.status]);
      return;
    }
    fs.readFile(found.file, (error, body) => {
      if (error) answer(404, 'text/plain', 'Not Found');
      else answer(200, found.type, body);
    });
  });
  // Connections the browser keeps open must hold neither close() nor the process up.
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.unref();
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  server.unref();
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    close() {
      for (const socket of sockets) socket.destroy();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}
