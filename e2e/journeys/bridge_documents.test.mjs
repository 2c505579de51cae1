import assert from 'node:assert/strict';
import { keyLearningDocument, openWhileLeaving, serveRemotePage } from '../lib/bridge.mjs';
import { currentView, startHalvik } from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import { expectNothingOpened, installStandInHandler } from '../lib/links.mjs';
import { freshDataHome } from '../lib/program.mjs';
import { waitFor } from '../lib/wait.mjs';

const PAGE = 'nuvro://localhost/';
// How long the stand-in handler is watched once the remote document has left; it
// writes an address it is given well within this.
const NOTHING_OPENS_MS = 1_500;

async function startWithHandler(scope, logName) {
  const dataHome = await freshDataHome(scope);
  const handler = await installStandInHandler(scope, dataHome);
  const { session } = await startHalvik(scope, { dataHome, logName, environment: handler.environment });
  return { session, handler };
}

// Waits until the remote document has armed itself with the key and its `pagehide`
// listener has run, so that an empty handler means the calls were refused. (The
// engine may skip `unload` of a top document that it replaces by another process.)
async function waitUntilLeft(requests, what) {
  await waitFor(`${what} to learn the key and leave`, () => requests.includes('/left-pagehide'))
    .catch((failure) => assert.fail(`${failure.message}; its server got ${JSON.stringify(requests)}`));
  assert.ok(requests.includes('/armed?key=true'), `${what} learned the invoke key: ${JSON.stringify(requests)}`);
}

journey('a remote document in the top frame cannot open links from its leaving listeners', async ({ scope }) => {
  const { session, handler } = await startWithHandler(scope, 'bridge-leaving-top');
  const requests = [];
  const remote = await serveRemotePage(scope, keyLearningDocument(openWhileLeaving, PAGE), { requests });

  await session.execute('location.href = arguments[0];', remote);
  await waitUntilLeft(requests, 'the remote document in the top frame');
  await waitFor('the page to show again in the top frame', () => currentView(session));
  await expectNothingOpened(handler, NOTHING_OPENS_MS, 'the remote document left the top frame');
});

journey('a remote document in a frame of the page cannot open links from its leaving listeners', async ({ scope }) => {
  const { session, handler } = await startWithHandler(scope, 'bridge-leaving-frame');
  const requests = [];
  const remote = await serveRemotePage(scope, keyLearningDocument(openWhileLeaving, PAGE), { requests });

  await session.execute(`
    const frame = document.createElement('iframe');
    frame.id = 'leaving';
    frame.src = arguments[0];
    document.body.append(frame);`, remote);
  await waitUntilLeft(requests, 'the remote document in a frame');
  await waitFor('the frame to show the page', () => session.execute(`
    try { return document.getElementById('leaving').contentWindow.location.href === arguments[0]; } catch { return false; }`, PAGE));
  await expectNothingOpened(handler, NOTHING_OPENS_MS, 'the remote document left its frame');
});
