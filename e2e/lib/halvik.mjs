// What a user of Halvik sees and does, in WebDriver terms.
import { readdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { APP_IDENTIFIER, SERVICE_BASE, outputPath } from './config.mjs';
import { launchProgram } from './program.mjs';
import { waitFor } from './wait.mjs';
import { elementArgument, elementResult } from './webdriver.mjs';

const PAGE_ORIGIN = 'nuvro://localhost';
export const TOKEN_KEY = 'halvik.accessToken';
export const EMPTY_LIST_TEXT = 'No incidents yet — SOS creates a real report.';
export const LOCATION_DENIED = 'Location permission denied';

export const SELECTORS = {
  identifier: 'main.auth input[placeholder="Email or phone"]',
  password: 'main.auth input[type="password"]',
  logIn: 'main.auth .card button',
  error: 'p.error',
  languageButton: 'main.shell header.topbar button.ghost',
  sos: 'main.shell button.sos',
  signOut: 'main.shell button.logout',
  incidents: 'main.shell ul.list > li',
  chips: 'main.shell .chips button.chip',
  activeChip: 'main.shell .chips button.chip-active',
  description: 'main.shell textarea',
  position: 'main.shell .loc > span:last-child',
  submit: 'main.shell > button:not([class])',
};

const VIEW_SCRIPT = `
  if (location.origin !== ${JSON.stringify(PAGE_ORIGIN)}) return null;
  if (document.querySelector('main.auth')) return 'sign-in';
  if (document.querySelector('main.shell .chips')) return 'report';
  if (document.querySelector('main.shell button.sos')) return 'dashboard';
  return null;`;

/** Which of the page's views shows: 'sign-in', 'dashboard', 'report', or null. */
export function currentView(session) {
  return session.execute(VIEW_SCRIPT);
}

export async function waitForView(session, view, options) {
  await waitFor(`the ${view} view`, async () => (await currentView(session)) === view, options);
}

/**
 * Starts Halvik with `dataHome` as `XDG_DATA_HOME`, and the further variables of
 * `environment`, and waits until the page shows one of its views. Yields { session, quit() }.
 */
export async function startHalvik(scope, { dataHome, logName, environment }) {
  const run = await launchProgram(scope, { dataHome, logName, environment });
  try {
    await waitFor('the page to show a view', () => currentView(run.session));
  } catch (failure) {
    const shown = await run.session.execute('return `${location.href}: ${document.body?.innerText ?? ""}`;')
      .catch((why) => `nothing readable (${why.message})`);
    throw new Error(`${failure.message}; the web view shows ${JSON.stringify(shown.slice(0, 300))}`);
  }
  return run;
}

/**
 * The navigations of the main view that the program refused so far, as the lines it
 * wrote to standard error in the log of the launch named `logName`.
 */
export async function refusedNavigations(logName) {
  const log = await readFile(outputPath(`${logName}.log`), 'utf8');
  return log.split('\n').filter((line) => line.startsWith('navigation refused: '));
}

/** The line for a refused navigation of the main view to `address`. */
export function refusalLine(address) {
  return `navigation refused: ${address} is not on the private origin ${PAGE_ORIGIN}`;
}

/** The one element matching `selector`; fails when there is none. */
export async function element(session, selector) {
  const found = await session.find(selector);
  if (!found) throw new Error(`nothing on the page matches ${selector}`);
  return found;
}

export async function textOf(session, selector) {
  return session.text(await element(session, selector));
}

export async function click(session, selector) {
  await session.click(await element(session, selector));
}

/** Replaces a field's text the way a user would: select all, delete, type. */
export async function fillIn(session, selector, text) {
  const field = await element(session, selector);
  await session.clear(field);
  if (text) await session.type(field, text);
  const value = await session.execute('return arguments[0].value;', elementArgument(field));
  if (value !== text) throw new Error(`${selector} holds ${JSON.stringify(value)} after typing ${JSON.stringify(text)}`);
}

/** The category chip that reads `name` (its text in the page, e.g. "building collapse"). */
export async function chip(session, name) {
  const found = elementResult(await session.execute(
    `return [...document.querySelectorAll(arguments[0])].find((chip) => chip.textContent === arguments[1]) ?? null;`,
    SELECTORS.chips, name));
  if (!found) throw new Error(`no category chip reads ${JSON.stringify(name)}`);
  return found;
}

export async function signIn(session, identifier, password) {
  await fillIn(session, SELECTORS.identifier, identifier);
  await fillIn(session, SELECTORS.password, password);
  await click(session, SELECTORS.logIn);
}

/** The failure text under the form once one shows. */
export function waitForError(session, options) {
  return waitFor('a failure text', async () => {
    const found = await session.find(SELECTORS.error);
    return found ? session.text(found) : null;
  }, options);
}

/**
 * Waits until the page has had the answer to a service call whose path below /api
 * starts with `path`, and its handlers have run.
 */
export async function waitForServiceAnswer(session, path) {
  const prefix = `${SERVICE_BASE}/api${path}`;
  await waitFor(`the page to get the answer of ${prefix}`, () => session.execute(
    `return performance.getEntriesByType('resource').some((entry) => entry.name.startsWith(arguments[0]) && entry.responseEnd > 0);`,
    prefix));
  // The answer's handlers run in tasks queued behind it.
  await session.executeAsync('const done = arguments[0]; setTimeout(() => requestAnimationFrame(() => done()), 0);');
}

/** The dashboard's list as shown: [{ category, status }] or the empty-list text. */
export async function shownIncidents(session) {
  const items = [];
  for (const item of await session.findAll(SELECTORS.incidents)) {
    const [category] = await session.findWithin(item, 'span.capitalize');
    const [status] = await session.findWithin(item, 'span.status');
    if (!category || !status) return { empty: await session.text(item) };
    items.push({ category: await session.text(category), status: await session.text(status) });
  }
  return { items };
}

/** Waits until the dashboard lists at least `count` incidents and yields them. */
export async function waitForIncidents(session, count = 1) {
  const shown = await waitFor(`at least ${count} incidents on the dashboard`, async () => {
    const list = await shownIncidents(session);
    return list.items && list.items.length >= count ? list : null;
  });
  return shown.items;
}

/**
 * Stands in for the web view's position source: the page's next position requests
 * get `outcome`, either { lat, lng } or { errorCode } (1 is a refused permission).
 * Counts the requests in `window.positionRequests`.
 */
export async function stubPosition(session, outcome) {
  await session.execute(`
    const outcome = arguments[0];
    window.positionRequests = 0;
    navigator.geolocation.getCurrentPosition = (onFix, onFailure) => {
      window.positionRequests += 1;
      setTimeout(() => {
        if ('errorCode' in outcome) {
          onFailure?.({ code: outcome.errorCode, message: 'stand-in failure',
                        PERMISSION_DENIED: 1, POSITION_UNAVAILABLE: 2, TIMEOUT: 3 });
        } else {
          onFix({ coords: { latitude: outcome.lat, longitude: outcome.lng, accuracy: 5, altitude: null,
                            altitudeAccuracy: null, heading: null, speed: null },
                  timestamp: Date.now() });
        }
      }, 0);
    };`, outcome);
}

export async function storedToken(session) {
  return session.execute(`return localStorage.getItem(${JSON.stringify(TOKEN_KEY)});`);
}

/** The web view's data folder inside `dataHome`. */
export function dataFolder(dataHome) {
  return path.join(dataHome, APP_IDENTIFIER);
}

async function filesBelow(folder) {
  const entries = await readdir(folder, { recursive: true, withFileTypes: true });
  return entries.filter((entry) => entry.isFile()).map((entry) => path.join(entry.parentPath ?? entry.path, entry.name));
}

/**
 * Waits until the page holds `token` and the web view's local storage files in the
 * data folder hold it too, so that it outlasts the program. The engine may keep the
 * text in UTF-8 or UTF-16.
 */
export async function waitForTokenOnDisk(session, dataHome, token) {
  await waitFor('the token in the page\'s local storage', async () => (await storedToken(session)) === token);
  const forms = [Buffer.from(token, 'utf8'), Buffer.from(token, 'utf16le')];
  await waitFor('the token in the local storage files of the data folder', async () => {
    for (const file of await filesBelow(dataFolder(dataHome))) {
      if (!file.toLowerCase().includes('localstorage')) continue;
      const bytes = await readFile(file).catch(() => Buffer.alloc(0));
      if (forms.some((form) => bytes.includes(form))) return true;
    }
    return false;
  });
}

/** Writes what the program shows to the test output folder as NAME.png. */
export async function saveScreenshot(session, name) {
  const file = outputPath(`${name}.png`);
  // The document may be ahead of what is painted: let two frames pass first.
  await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    requestAnimationFrame(() => requestAnimationFrame(() => done(true)));
  `);
  await writeFile(file, await session.screenshot());
  return file;
}
