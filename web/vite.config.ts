import path from 'node:path';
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

function outDir(): string {
  return path.resolve(process.env.HALVIK_WEB_OUT_DIR || 'dist');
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
