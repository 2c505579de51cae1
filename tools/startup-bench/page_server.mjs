// Serves the built page from a loopback address to the browsers, with one extra
// document that stores the benchmark's token in the page origin's local storage and
// then opens the page.
import { readFile } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

export const SEED_PATH = '/__store-token.html';
const TOKEN_KEY = 'halvik.accessToken';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
};

function seedDocument(token) {
  const script = `localStorage.setItem(${JSON.stringify(TOKEN_KEY)}, ${JSON.stringify(token)}); location.replace('/');`;
  return `<!doctype html><meta charset="utf-8"><script>${script}</script>`;
}

/** Starts the server on a free loopback port; yields { origin, close() }. */
export async function startPageServer(folder, token) {
  const server = http.createServer(async (request, response) => {
    const { pathname } = new URL(request.url, 'http://127.0.0.1');
    if (pathname === SEED_PATH) {
      response.writeHead(200, { 'content-type': TYPES['.html'], 'cache-control': 'no-store' });
      response.end(seedDocument(token));
      return;
    }
    const file = path.join(folder, pathname === '/' ? 'index.html' : path.normalize(pathname));
    if (!file.startsWith(folder + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': TYPES[path.extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}
