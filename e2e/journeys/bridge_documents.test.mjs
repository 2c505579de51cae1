import assert from 'node:assert/strict';
import {
  callOverMessageChannel, fetchLargeAnswersWhenAsked, holdChannelFetches, keyLearningDocument, learnInvokeKey,
  openWhileLeaving, serveRemotePage,
} from '../lib/bridge.mjs';
import { LARGE_ANSWER_PROGRAM } from '../lib/config.mjs';
import { currentView, startHalvik } from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import { expectNothingOpened, installStandInHandler } from '../lib/links.mjs';
import { freshDataHome, launchProgram } from '../lib/program.mjs';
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

journey('a large answer queued for the page goes to the page only, not to a remote frame that knows the key', async ({ scope }) => {
  const { session } = await launchProgram(scope, {
    program: LARGE_ANSWER_PROGRAM, dataHome: await freshDataHome(scope), logName: 'bridge-large-answer',
  });
  await waitFor('the page with its bridge', () => session.execute(
    `return location.href === ${JSON.stringify(PAGE)} && typeof window.__NUVRO_INTERNALS__?.invoke === 'function';`));

  // A document that changed its own address still speaks for itself.
  await session.execute("history.pushState(null, '', '/moved?step=1'); location.hash = '#/x';");
  await session.execute(`(${holdChannelFetches})();`);
  assert.equal(await session.executeAsync(`
    ${learnInvokeKey}
    (${callOverMessageChannel})('big').then(arguments[0]);`), true, 'the page learned the key');
  const [channelId] = await waitFor('the page to ask for its large answer', () => session.execute(
    'return window.heldChannelIds.length > 0 ? window.heldChannelIds : null;'));
  assert.match(channelId, /^\d+$/);

  const remote = await serveRemotePage(scope, keyLearningDocument(fetchLargeAnswersWhenAsked));
  assert.equal(await session.executeAsync(`
    const [src, done] = arguments;
    const frame = document.createElement('iframe');
    window.addEventListener('message', (event) => {
      if (event.source === frame.contentWindow && event.data.ready) done(true);
    });
    frame.id = 'taker';
    frame.src = src;
    document.body.append(frame);`, remote), true, 'the remote frame listens');
  // The number queued for the page, and one that was never given: the same answer.
  const unknownId = String(Number(channelId) + 1000);
  const taken = await session.executeAsync(`
    const [ids, done] = arguments;
    const frame = document.getElementById('taker');
    window.addEventListener('message', (event) => {
      if (event.source === frame.contentWindow && event.data.scheme) done(event.data);
    });
    frame.contentWindow.postMessage({ channelIds: ids }, '*');`, [channelId, unknownId]);
  const notFound = [{ rejected: 'data not found' }, { rejected: 'data not found' }];
  assert.deepEqual(taken, { scheme: notFound, message: notFound }, 'the remote frame got nothing over either route');

  const outcome = await session.executeAsync(`
    window.releaseChannelFetches();
    window.messageCallOutcome.then(arguments[0]);`);
  assert.deepEqual(outcome, { resolved: { text: 'x'.repeat(20_000) } }, 'the page received its large answer');
});
