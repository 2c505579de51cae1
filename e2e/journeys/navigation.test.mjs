import assert from 'node:assert/strict';
import { callBridge, installBridgeProbe, serveRemotePage } from '../lib/bridge.mjs';
import { currentView, refusalLine, refusedNavigations, startHalvik, waitForView } from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import { freshDataHome } from '../lib/program.mjs';
import { waitFor } from '../lib/wait.mjs';
import { elementResult } from '../lib/webdriver.mjs';

const PAGE = 'nuvro://localhost/';
const LOG_NAME = 'navigation';
const GREETING_START = 'Hello, Ada! ';

/** A plain link on top of the page, with no target and no listener of the test's. */
async function showPlainLink(session, href) {
  return elementResult(await session.execute(`
    document.getElementById('plain-link')?.remove();
    const link = document.createElement('a');
    link.id = 'plain-link';
    link.href = arguments[0];
    link.textContent = 'a plain link';
    link.style.cssText = 'position:fixed;top:0;left:0;z-index:2147483647;background:white;padding:8px;font-size:16px';
    document.body.append(link);
    return link;`, href));
}

async function expectGreeting(session, what) {
  const outcome = await callBridge(session, 'greet', { name: 'Ada' });
  assert.ok(outcome.resolved?.startsWith(GREETING_START), `greet answers ${what}: ${JSON.stringify(outcome)}`);
}

journey('the main view stays on the private origin and follows links within it', async ({ scope }) => {
  const remote = await serveRemotePage(scope, '<!doctype html><title>remote</title><p>a remote page</p>');
  const remoteOverTls = remote.replace(/^http:/, 'https:');
  const { session } = await startHalvik(scope, { dataHome: await freshDataHome(scope), logName: LOG_NAME });
  await installBridgeProbe(session);
  // Gone if the page is ever replaced or loaded again.
  await session.execute('window.stayMarker = "still this document";');

  const away = [
    { what: 'a click on a mailto link', address: 'mailto:stay@example.org', go: 'click' },
    { what: 'a click on an https link', address: remoteOverTls, go: 'click' },
    { what: 'location.href set to a remote page', address: remote, go: 'script' },
  ];
  for (const { what, address, go } of away) {
    const before = (await refusedNavigations(LOG_NAME)).length;
    if (go === 'click') {
      await session.click(await showPlainLink(session, address));
    } else {
      await session.execute('location.href = arguments[0];', address);
    }
    const lines = await waitFor(`the refusal of ${what}`, async () => {
      const all = await refusedNavigations(LOG_NAME);
      return all.length > before ? all.slice(before) : null;
    });
    assert.deepEqual(lines, [refusalLine(address)],
      `one line names the address refused after ${what}`);
    assert.equal(await session.url(), PAGE, `the page's address after ${what}`);
    assert.equal(await session.execute('return window.stayMarker ?? null;'), 'still this document',
      `the page stays as it was after ${what}`);
    assert.equal(await currentView(session), 'sign-in', `the page shows its view after ${what}`);
    await expectGreeting(session, `after ${what}`);
  }

  const ownPage = `${PAGE}another-page?from=journey#part`;
  await session.click(await showPlainLink(session, ownPage));
  await waitFor('the page of the private origin', async () => (await session.url()) === ownPage);
  await waitForView(session, 'sign-in');
  assert.equal(await session.execute('return window.stayMarker ?? null;'), null, 'a new document shows');
  await installBridgeProbe(session);
  await expectGreeting(session, 'in the page followed on the private origin');
  assert.equal((await refusedNavigations(LOG_NAME)).length, away.length, 'no further refusal');

  // The engine shows about:blank without an answer to refuse: the page opens again.
  await session.execute('location.href = "about:blank";');
  await waitFor('the refusal of about:blank', async () => (await refusedNavigations(LOG_NAME)).length > away.length);
  assert.deepEqual((await refusedNavigations(LOG_NAME)).slice(away.length),
    [refusalLine('about:blank')]);
  await waitFor('the page to open again', async () => (await session.url()) === PAGE);
  await waitForView(session, 'sign-in');
  await installBridgeProbe(session);
  await expectGreeting(session, 'in the page opened again');
});
