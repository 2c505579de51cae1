import { execFile } from 'node:child_process';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { JSDOM } from 'jsdom';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

const run = promisify(execFile);
const WEB_ROOT = path.resolve(import.meta.dirname, '..');
const VITE = path.join(WEB_ROOT, 'node_modules/vite/bin/vite.js');
const SERVICE_BASE = 'http://127.0.0.1:8765';

const BUNDLE = '/assets/index-Bjg23mR2.js';
const STYLESHEET = '/assets/index-DJs2Cn0G.css';

// The stylesheet as the page must receive it: rules in order, declarations in order.
const STYLE_RULES: [string, string[]][] = [
  [':root', ['color-scheme:dark', '--bg:#081629', '--surface:#0b1f3a', '--surface-alt:#12315e', '--border:#1b4380', '--primary:#e11d48', '--primary-soft:#ff6b7a', '--text:#fff', '--muted:#64748b', 'font-family:Inter,system-ui,-apple-system,Segoe UI,Roboto,sans-serif']],
  ['*', ['box-sizing:border-box']],
  ['body', ['background:radial-gradient(1200px 600px at 50% -10%, #12315e 0%, var(--bg) 60%)', 'color:var(--text)', 'min-height:100vh', 'margin:0']],
  ['main.shell,main.auth', ['flex-direction:column', 'gap:18px', 'max-width:760px', 'margin:0 auto', 'padding:32px 24px 48px', 'display:flex']],
  ['main.auth', ['justify-content:center', 'align-items:center', 'min-height:100vh']],
  ['.brand', ['text-align:center', 'margin-bottom:8px']],
  ['.mark', ['background:linear-gradient(135deg, var(--primary), #be123c)', 'border-radius:20px', 'place-items:center', 'width:72px', 'height:72px', 'margin:0 auto 16px', 'font-size:34px', 'font-weight:800', 'display:grid', 'box-shadow:0 12px 40px #e11d4859']],
  ['.brand h1', ['letter-spacing:.5px', 'margin:0', 'font-size:34px']],
  ['.tagline', ['color:var(--primary-soft)', 'letter-spacing:2px', 'text-transform:uppercase', 'margin:6px 0 0', 'font-size:14px']],
  ['.card', ['border:1px solid var(--border)', '-webkit-backdrop-filter:blur(10px)', 'backdrop-filter:blur(10px)', 'background:linear-gradient(#12315ecc,#12315e66)', 'border-radius:20px', 'flex-direction:column', 'gap:12px', 'width:100%', 'max-width:400px', 'padding:24px', 'display:flex']],
  ['input,textarea', ['background:var(--surface)', 'width:100%', 'color:var(--text)', 'border:1px solid var(--border)', 'border-radius:12px', 'padding:12px 14px', 'font-family:inherit', 'font-size:15px']],
  ['input:focus,textarea:focus', ['border-color:var(--primary)', 'outline:none']],
  ['button', ['background:var(--primary)', 'color:var(--text)', 'cursor:pointer', 'border:0', 'border-radius:12px', 'padding:13px 18px', 'font-size:15px', 'font-weight:600', 'transition:filter .15s,transform 50ms']],
  ['button:hover', ['filter:brightness(1.08)']],
  ['button:active', ['transform:translateY(1px)']],
  ['button:disabled', ['opacity:.5', 'cursor:not-allowed']],
  ['button.ghost', ['background:var(--surface-alt)']],
  ['.topbar', ['justify-content:space-between', 'align-items:center', 'display:flex']],
  ['.topbar h2', ['margin:0', 'font-size:22px']],
  ['.eyebrow', ['color:var(--muted)', 'text-transform:uppercase', 'letter-spacing:2px', 'margin:0', 'font-size:11px']],
  ['.sos', ['background:linear-gradient(135deg, var(--primary), #9f1239)', 'text-align:center', 'border-radius:24px', 'flex-direction:column', 'gap:6px', 'padding:40px', 'display:flex', 'box-shadow:0 20px 60px #e11d4859']],
  ['.sos-label', ['letter-spacing:4px', 'font-size:46px', 'font-weight:800']],
  ['.sos-hint', ['opacity:.9', 'font-size:14px']],
  ['.grid', ['grid-template-columns:repeat(2,1fr)', 'gap:12px', 'display:grid']],
  ['.tile', ['background:var(--surface)', 'border:1px solid var(--border)', 'border-radius:16px', 'padding:18px', 'font-weight:500', 'transition:border-color .15s']],
  ['.tile:hover', ['border-color:var(--primary)']],
  ['.section', ['margin:8px 0 0', 'font-size:15px']],
  ['.list', ['flex-direction:column', 'gap:10px', 'margin:0', 'padding:0', 'list-style:none', 'display:flex']],
  ['.list li', ['background:var(--surface)', 'border:1px solid var(--border)', 'border-radius:12px', 'justify-content:space-between', 'align-items:center', 'padding:14px 16px', 'display:flex']],
  ['.capitalize', ['text-transform:capitalize']],
  ['.status', ['color:var(--primary-soft)', 'font-size:12px']],
  ['.empty', ['color:var(--muted)', 'text-align:center', 'padding:16px', 'font-size:14px']],
  ['.chips', ['flex-wrap:wrap', 'gap:10px', 'display:flex']],
  ['.chip', ['background:var(--surface)', 'border:1px solid var(--border)', 'text-transform:capitalize', 'border-radius:12px', 'padding:9px 14px', 'font-size:13px']],
  ['.chip-active', ['background:var(--primary)', 'border-color:var(--primary)', 'font-weight:700']],
  ['.loc', ['justify-content:space-between', 'font-size:13px', 'display:flex']],
  ['.muted', ['color:var(--muted)']],
  ['.error', ['color:var(--primary-soft)', 'font-size:13px']],
  ['.logout', ['color:var(--primary-soft)', 'background:0 0', 'align-self:center']],
];

function buildPage(outDir: string, serviceBase: string) {
  // The test runner's NODE_ENV would turn the build into a development one.
  const { NODE_ENV: _testRunnerMode, ...env } = process.env;
  return run(process.execPath, [VITE, 'build', '--logLevel', 'error'], {
    cwd: WEB_ROOT,
    env: { ...env, HALVIK_WEB_OUT_DIR: outDir, HALVIK_SERVICE_BASE: serviceBase },
  });
}

/** Splits minified CSS into rules; none of the page's values holds a brace or a semicolon. */
function parseRules(css: string): [string, string[]][] {
  return [...css.trim().matchAll(/([^{}]+)\{([^{}]*)\}/g)].map((match) => [
    match[1] as string,
    (match[2] as string).split(';'),
  ]);
}

describe('built page', () => {
  let outDir: string;
  const read = (name: string) => readFile(path.join(outDir, name), 'utf8');

  beforeAll(async () => {
    outDir = await mkdtemp(path.join(tmpdir(), 'halvik-web-'));
    await buildPage(outDir, SERVICE_BASE);
  }, 120_000);
  afterAll(async () => {
    if (outDir) await rm(outDir, { recursive: true, force: true });
  });

  it('holds exactly the five assets under their fixed names', async () => {
    const files = await readdir(outDir, { recursive: true, withFileTypes: true });
    const names = files
      .filter((entry) => entry.isFile())
      .map((entry) => `/${path.relative(outDir, path.join(entry.parentPath, entry.name))}`)
      .sort();
    expect(names).toEqual([BUNDLE, STYLESHEET, '/icon.svg', '/index.html', '/nuvro.svg']);
  });

  it('has a document with the page head, the mount point and nothing else', async () => {
    const html = await read('index.html');
    expect(html.trimStart().toLowerCase()).toMatch(/^<!doctype html>/);
    const { document } = new JSDOM(html).window;

    expect(document.documentElement.getAttribute('lang')).toBe('en');
    const head = [...document.head.children].map((element) => [
      element.tagName.toLowerCase(),
      Object.fromEntries([...element.attributes].map((attribute) => [attribute.name, attribute.value])),
    ]);
    expect(head).toEqual([
      ['meta', { charset: 'UTF-8' }],
      ['link', { rel: 'icon', type: 'image/svg+xml', href: '/icon.svg' }],
      ['meta', { name: 'viewport', content: 'width=device-width, initial-scale=1.0' }],
      ['title', {}],
      ['script', { type: 'module', crossorigin: '', src: BUNDLE }],
      ['link', { rel: 'stylesheet', crossorigin: '', href: STYLESHEET }],
    ]);
    expect(document.title).toBe('Nuvro + React + TypeScript');
    expect(document.querySelector('script')?.textContent).toBe('');
    expect(document.body.innerHTML.trim()).toBe('<div id="root"></div>');
  });

  it('refers to the bundle, the stylesheet and the icon only, never to the logo', async () => {
    const html = await read('index.html');
    const references = [...html.matchAll(/(?:src|href)="([^"]*)"/g)].map((match) => match[1]);
    expect(references.sort()).toEqual([BUNDLE, STYLESHEET, '/icon.svg'].sort());
    for (const name of ['index.html', BUNDLE, STYLESHEET]) {
      expect(await read(name)).not.toContain('nuvro.svg');
    }
  });

  it('has the stylesheet rule by rule, and nothing more', async () => {
    const css = await read(STYLESHEET);
    expect(css).not.toMatch(/@|url\(/);
    expect(parseRules(css)).toEqual(STYLE_RULES);
  });

  it('is a production bundle carrying the configured service address', async () => {
    const bundle = await read(BUNDLE);
    const quoted = ['"', "'", '`'].map((quote) => `${quote}${SERVICE_BASE}${quote}`);
    expect(quoted.some((literal) => bundle.includes(literal))).toBe(true);
    expect(bundle.includes('jsxDEV')).toBe(false);
  });

  it.each([
    ['a trailing slash', `${SERVICE_BASE}/`],
    ['a path', 'https://incidents.example/v1'],
    ['plain http to a remote host', 'http://incidents.example'],
  ])('refuses a service address with %s', async (_case, address) => {
    await expect(buildPage(path.join(outDir, 'refused'), address)).rejects.toThrow(/HALVIK_SERVICE_BASE/);
  }, 60_000);

  it('refuses to empty an output folder that holds other files', async () => {
    const foreign = path.join(outDir, 'assets');
    await expect(buildPage(foreign, SERVICE_BASE)).rejects.toThrow(/refusing to empty/);
  }, 60_000);
});
