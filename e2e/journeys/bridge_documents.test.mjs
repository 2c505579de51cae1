import assert from 'node:assert/strict';
import {
  callBridge, callOverMessageChannel, fetchLargeAnswersWhenAsked, installBridgeProbe, holdChannelFetches, keyLearningDocument, learnInvokeKey,
  openWhileLeaving, probeNotes, serveRemotePage,
} from '../lib/bridge.mjs';
import { LARGE_ANSWER_PROGRAM } from '../lib/config.mjs';
import { currentView, refusalLine, refusedNavigations, startHalvik } from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import { expectNothingOpened, installStandInHandler } from '../lib/links.mjs';
import { freshDataHome, launchProgram } from '../lib/program.mjs';
import { waitFor } from '../lib/wait.mjs';

const PAGE = 'nuvro://localhost/';
// How long the stand-in handler is watched once the remote document has left; it
// writes an address it is given well within this.
const NOTHING_OPENS_MS = 1_500;

// Where the remote document starts, how the test puts it there, and how it sees that
// the document has led its frame to the page.
// (The top frame never shows a remote document: see the journey after these.)
const LEAVING = [
  {
    where: 'a frame of the page', logName: 'bridge-leaving-frame',
    place: (session, remote) => session.execute(`
      const frame = document.createElement('iframe');
      frame.id = 'leaving';
      frame.src = arguments[0];
      document.body.append(frame);`, remote),
    arrived: (session) => session.execute(`
      try {
        return document.getElementById('leaving').contentWindow.location.href === arguments[0];
      } catch {
        return false;
      }`, PAGE),
  },
];

for (const { where, logName, place, arrived } of LEAVING) {
  journey(`a remote document in ${where} cannot open links from its leaving listeners`, async ({ scope }) => {
    const dataHome = await freshDataHome(scope);
    const handler = await installStandInHandler(scope, dataHome);
    const { session } = await startHalvik(scope, { dataHome, logName, environment: handler.environment });
    const requests = [];
    const remote = await serveRemotePage(scope, keyLearningDocument(openWhileLeaving, PAGE), { requests });

    await place(session, remote);
    // Once its pagehide listener has run, an empty handler means the calls were
    // refused.
    await waitFor(`the remote document in ${where} to learn the key and leave`, () => requests.includes('/left-pagehide'))
      .catch((failure) => assert.fail(`${failure.message}; its server got ${JSON.stringify(requests)}`));
    assert.ok(requests.includes('/armed?key=true'), `it learned the invoke key: ${JSON.stringify(requests)}`);
    await waitFor(`the page to show in ${where}`, () => arrived(session));
    await expectNothingOpened(handler, NOTHING_OPENS_MS, `the remote document left ${where}`);
  });
}

journey('a remote document cannot take the top frame, so it opens no links from there', async ({ scope }) => {
  const dataHome = await freshDataHome(scope);
  const handler = await installStandInHandler(scope, dataHome);
  const logName = 'bridge-leaving-top';
  const { session } = await startHalvik(scope, { dataHome, logName, environment: handler.environment });
  const requests = [];
  const remote = await serveRemotePage(scope, keyLearningDocument(openWhileLeaving, PAGE), { requests });

  await session.execute('location.href = arguments[0];', remote);
  await waitFor('the navigation to be refused',
    async () => (await refusedNavigations(logName)).includes(refusalLine(remote)));
  await expectNothingOpened(handler, NOTHING_OPENS_MS, 'the remote document was refused the top frame');
  assert.deepEqual(requests.filter((request) => request !== '/remote.html'), [], 'its script never ran');
  assert.equal(await session.url(), PAGE);
  assert.equal(await currentView(session), 'sign-in');
});

journey('a large answer queued for the page reaches the page, not a remote frame that knows the key', async ({ scope }) => {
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

journey('the page, back from the back-forward cache, is still heard over the message channel', async ({ scope }) => {
  const { session } = await startHalvik(scope, { dataHome: await freshDataHome(scope), logName: 'bridge-back' });
  await session.execute('window.beforeLeaving = true;');
  // The top frame shows only documents of the private origin.
  const another = `${PAGE}another-page`;
  await session.execute('location.href = arguments[0];', another);
  await waitFor('another page of the origin in the top frame', async () => (await session.url()) === another);
  await session.back();
  await waitFor('the page to show again', () => currentView(session));
  assert.equal(await session.execute('return window.beforeLeaving === true;'), true, 'the same document came back');

  await installBridgeProbe(session);
  await session.execute('window.bridgeProbe.blockScheme();');
  const outcome = await callBridge(session, 'greet', { name: 'Ada' });
  assert.ok(outcome.resolved?.startsWith('Hello, Ada! '), `greet over the message channel: ${JSON.stringify(outcome)}`);
  // The scheme request failed, so the answer came over the channel.
  const notes = await probeNotes(session);
  assert.equal(notes.schemeRequests.length, 1, 'one scheme request, which failed');
  assert.equal(notes.warnings.length, 1, `the switch is told on the console: ${JSON.stringify(notes.warnings)}`);
});
