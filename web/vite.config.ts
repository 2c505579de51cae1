import { existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

// The shell embeds the page under these exact names, so they carry no content hash.
export const BUNDLE_FILE = 'assets/index-Bjg23mR2.js';
export const STYLESHEET_FILE = 'assets/index-DJs2Cn0G.css';

// A reserved name: the shipped page talks to nothing until a real address is configured.
const DEFAULT_SERVICE_BASE = 'https://api.halvik.example';

function serviceBase(): string {
  const value = process.env.HALVIK_SERVICE_BASE || DEFAULT_SERVICE_BASE;
  let url: URL;
  try {
    url = new URL(value);
  } catch {
    throw new Error(`HALVIK_SERVICE_BASE is not an address: ${value}`);
  }
  if (url.origin !== value) {
    throw new Error(`HALVIK_SERVICE_BASE must be a scheme and host with no path or trailing slash: ${value}`);
  }
  // Plain http only reaches a local test service; credentials never cross a network in the clear.
  const loopback = ['127.0.0.1', 'localhost', '[::1]'].includes(url.hostname);
  if (url.protocol !== 'https:' && !(url.protocol === 'http:' && loopback)) {
    throw new Error(`HALVIK_SERVICE_BASE must use https (http only on loopback): ${value}`);
  }
  return value;
}

const WEB_ROOT = path.dirname(fileURLToPath(import.meta.url));
const OWN_OUTPUT = new Set(['index.html', 'icon.svg', 'nuvro.svg', 'assets']);

// The folder is emptied before each build, so it must hold nothing but an earlier build.
function outDir(): string {
  const dir = path.resolve(WEB_ROOT, process.env.HALVIK_WEB_OUT_DIR || 'dist');
  const foreign = existsSync(dir) ? readdirSync(dir).filter((name) => !OWN_OUTPUT.has(name)) : [];
  if (foreign.length > 0) {
    throw new Error(`HALVIK_WEB_OUT_DIR holds files of its own (${foreign.join(', ')}); refusing to empty ${dir}`);
  }
  return dir;
}

export default defineConfig({
  plugins: [react()],
  define: {
    __HALVIK_SERVICE_BASE__: JSON.stringify(serviceBase()),
  },
  build: {
    outDir: outDir(),
    emptyOutDir: true,
    modulePreload: { polyfill: false },
    // Only current web views run the page; older targets would add light-dark() helper variables.
    cssTarget: ['chrome123', 'edge123', 'safari17.5'],
    rolldownOptions: {
      output: {
        entryFileNames: BUNDLE_FILE,
        assetFileNames: (asset) =>
          asset.names.some((name) => name.endsWith('.css')) ? STYLESHEET_FILE : 'assets/[name]-[hash][extname]',
      },
    },
  },
  test: {
    include: ['tests/**/*.test.{ts,tsx}', 'packages/*/src/**/*.test.ts'],
    environment: 'node',
  },
});
