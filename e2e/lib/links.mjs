// Links in the program's page, and a stand-in for the desktop's default handlers.
import { chmod, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import { elementArgument, elementResult } from './webdriver.mjs';

const HANDLER_ENTRY = 'halvik-test-handler.desktop';
export const HANDLED_SCHEMES = ['https', 'mailto', 'tel'];

/**
 * Makes a stand-in program, which writes each address it is given as one line of a
 * file, the desktop's default handler for https, mailto and tel links: a desktop
 * entry in `dataHome` (the program's XDG_DATA_HOME) and a mimeapps.list in a fresh
 * XDG_CONFIG_HOME. Yields the `environment` that the program needs to see it and
 * `openedUrls()`, the addresses handed to it so far. Removed when `scope` closes.
 */
export async function installStandInHandler(scope, dataHome) {
  const configHome = await mkdtemp(path.join(process.env.HALVIK_E2E_TMP ?? os.tmpdir(), 'config-'));
  scope.defer(() => rm(configHome, { recursive: true, force: true }));
  const opened = path.join(configHome, 'opened.txt');
  const handler = path.join(configHome, 'handler.sh');
  await writeFile(handler, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
  await chmod(handler, 0o700);

  const schemeTypes = HANDLED_SCHEMES.map((scheme) => `x-scheme-handler/${scheme}`);
  await mkdir(path.join(dataHome, 'applications'), { recursive: true });
  await writeFile(path.join(dataHome, 'applications', HANDLER_ENTRY), [
    '[Desktop Entry]', 'Type=Application', 'Name=Halvik test handler', `Exec=${handler} %u`, 'NoDisplay=true',
    `MimeType=${schemeTypes.map((type) => `${type};`).join('')}`, '',
  ].join('\n'));
  await writeFile(path.join(configHome, 'mimeapps.list'), [
    '[Default Applications]', ...schemeTypes.map((type) => `${type}=${HANDLER_ENTRY}`), '',
  ].join('\n'));

  async function openedUrls() {
    const text = await readFile(opened, 'utf8').catch((failure) => (failure.code === 'ENOENT' ? '' : Promise.reject(failure)));
    return text.split('\n').filter((line) => line !== '');
  }
  return { environment: { XDG_CONFIG_HOME: configHome }, openedUrls };
}

/**
 * Watches the handler for `ms`: fails as soon as it is handed an address. For clicks
 * that must open nothing, where no event says that nothing will come.
 */
export async function expectNothingOpened(handler, ms, what) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const opened = await handler.openedUrls();
    if (opened.length > 0) throw new Error(`${what}, yet the handler was given ${JSON.stringify(opened)}`);
    await delay(100);
  }
}

/**
 * Sets up the page for link clicks: a strip where links are shown on top of the page,
 * and a listener on the window, added after the link opener's, that notes whether
 * each click on a link arrived cancelled and then cancels it, so that no click leads
 * the web view away from the page.
 */
export async function prepareLinkStrip(session) {
  await session.execute(`
    const strip = document.createElement('div');
    strip.id = 'link-strip';
    strip.style.cssText = 'position:fixed;top:0;left:0;z-index:2147483647;background:white;padding:8px;font-size:16px';
    document.body.append(strip);
    window.linkClicks = [];
    window.addEventListener('click', (event) => {
      const link = event.composedPath().find((node) => node.nodeName === 'A');
      if (!link) return;
      window.linkClicks.push({ id: link.id, arrivedCancelled: event.defaultPrevented });
      event.preventDefault();
    });`);
}

/**
 * Shows one link in the strip, in place of the one before it: `attributes` as given
 * (href, target, …); with `pageCancels` a listener of the page on the link cancels
 * its clicks. Yields the link as an element reference.
 */
export async function showLink(session, id, attributes, { pageCancels = false } = {}) {
  return elementResult(await session.execute(`
    const [id, attributes, pageCancels] = arguments;
    const strip = document.getElementById('link-strip');
    const link = document.createElement('a');
    link.id = id;
    link.textContent = id;
    link.style.display = 'block';
    for (const [name, value] of Object.entries(attributes)) link.setAttribute(name, value);
    if (pageCancels) link.addEventListener('click', (event) => event.preventDefault());
    strip.replaceChildren(link);
    return link;`, id, attributes, pageCancels));
}

/**
 * Adds `<base target="…">` to the document, or with null removes it again.
 */
export async function setBaseTarget(session, target) {
  await session.execute(`
    document.querySelectorAll('base').forEach((base) => base.remove());
    if (arguments[0] !== null) {
      const base = document.createElement('base');
      base.target = arguments[0];
      document.head.append(base);
    }`, target);
}

/**
 * Dispatches a click on the link from page script, for what WebDriver's click cannot
 * do: modifier keys and other buttons. `init` holds the MouseEvent's fields (button,
 * ctrlKey, …).
 */
export async function dispatchClick(session, link, init) {
  await session.execute(`
    arguments[0].dispatchEvent(new MouseEvent('click',
      { bubbles: true, cancelable: true, composed: true, view: window, ...arguments[1] }));`,
  elementArgument(link), init);
}

/** The link clicks noted so far: [{ id, arrivedCancelled }]. */
export function linkClicks(session) {
  return session.execute('return window.linkClicks;');
}
