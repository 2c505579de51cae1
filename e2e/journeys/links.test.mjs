import assert from 'node:assert/strict';
import { callBridge, installBridgeProbe, probeNotes } from '../lib/bridge.mjs';
import { startHalvik } from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import {
  dispatchClick, expectNothingOpened, installStandInHandler, linkClicks, prepareLinkStrip, setBaseTarget, showLink,
} from '../lib/links.mjs';
import { freshDataHome } from '../lib/program.mjs';
import { waitFor } from '../lib/wait.mjs';

const OPEN_URL_REQUEST = 'ipc://localhost/plugin%3Aopener%7Copen_url';
// How long a click that must open nothing is watched; the handler, when it is given
// an address, writes it well within this.
const NOTHING_OPENS_MS = 1_500;

// `click`: 'webdriver' is a real click through the driver; otherwise the MouseEvent
// fields of a click dispatched by page script (WebDriver presses no modifiers here).
// `base`: the document's <base target> during the click.
const LEFT_ALONE = [
  { id: 'alt', href: 'https://example.org/alt', target: '_blank', click: { altKey: true } },
  { id: 'meta', href: 'https://example.org/meta', target: '_blank', click: { metaKey: true } },
  { id: 'right-button', href: 'https://example.org/right-button', target: '_blank', click: { button: 2 } },
  { id: 'target-in-capitals', href: 'https://example.org/capitals', target: '_BLANK', click: 'webdriver' },
  { id: 'empty-target', href: 'https://example.org/empty-target', target: '', base: '_blank', click: 'webdriver' },
  { id: 'no-target', href: 'mailto:left-alone@example.org', click: 'webdriver' },
  { id: 'cancelled-by-the-page', href: 'https://example.org/cancelled', target: '_blank', pageCancels: true, click: 'webdriver' },
  { id: 'file', href: 'file:///etc/hostname', target: '_blank', click: 'webdriver' },
];

const HANDED_OVER = [
  { id: 'blank', href: 'https://example.org/blank?q=1#part', target: '_blank', click: 'webdriver' },
  { id: 'ctrl-mailto', href: 'mailto:ada@example.org', click: { ctrlKey: true } },
  { id: 'shift-tel', href: 'tel:+255700000000', click: { shiftKey: true } },
  { id: 'base-target', href: 'https://example.org/base-target', base: '_blank', click: 'webdriver' },
];

async function clickLink(session, { id, href, target, base = null, pageCancels = false, click }) {
  const attributes = target === undefined ? { href } : { href, target };
  const link = await showLink(session, id, attributes, { pageCancels });
  await setBaseTarget(session, base);
  if (click === 'webdriver') {
    await session.click(link);
  } else {
    await dispatchClick(session, link, click);
  }
  await setBaseTarget(session, null);
}

journey('link clicks that the link opener takes reach the default handler; the others do not', async ({ scope }) => {
  const dataHome = await freshDataHome(scope);
  const handler = await installStandInHandler(scope, dataHome);
  const { session } = await startHalvik(scope, { dataHome, logName: 'links', environment: handler.environment });
  await installBridgeProbe(session);
  await prepareLinkStrip(session);

  for (const link of LEFT_ALONE) await clickLink(session, link);
  const leftAlone = await linkClicks(session);
  assert.deepEqual(leftAlone.map(({ id }) => id), LEFT_ALONE.map(({ id }) => id), 'every click reached the page');
  for (const { id, arrivedCancelled } of leftAlone) {
    assert.equal(arrivedCancelled, id === 'cancelled-by-the-page', `the click on ${id} was left to the web view`);
  }
  assert.deepEqual((await probeNotes(session)).schemeRequests, [], 'no click was sent to the link opener');
  await expectNothingOpened(handler, NOTHING_OPENS_MS, 'only clicks that the link opener leaves alone were made');

  // A listener of the page that cancels the click after the link opener's comes too
  // late: the link is handed over all the same.
  for (const link of HANDED_OVER) await clickLink(session, link);
  const handedOver = (await linkClicks(session)).slice(LEFT_ALONE.length);
  assert.deepEqual(handedOver, HANDED_OVER.map(({ id }) => ({ id, arrivedCancelled: true })),
    'the link opener cancelled each of these clicks');

  const expected = HANDED_OVER.map(({ href }) => href);
  const sent = await waitFor('the link opener to answer every call', async () => {
    const requests = (await probeNotes(session)).schemeRequests;
    return requests.length >= expected.length && requests.every((request) => request.answer) ? requests : null;
  });
  assert.deepEqual(sent.map(({ url, body }) => ({ url, body: JSON.parse(body) })),
    expected.map((url) => ({ url: OPEN_URL_REQUEST, body: { url } })), 'each link went to open_url once');
  for (const { answer } of sent) assert.deepEqual(answer, { outcome: 'ok', text: 'null' }, 'open_url answered null');

  const opened = await waitFor('the handler to be given every address', async () => {
    const urls = await handler.openedUrls();
    return urls.length >= expected.length ? urls : null;
  });
  assert.deepEqual([...opened].sort(), [...expected].sort(), 'the handler got exactly the handed-over addresses');

  assert.deepEqual(await callBridge(session, 'plugin:opener|open_path', { path: '/' }),
    { rejected: 'Command plugin:opener|open_path not allowed by ACL' });
});
