import assert from 'node:assert/strict';
import {
  CALL_LIMIT_MS, callBridge, greetFromFrame, installBridgeProbe, messageFromFrame, postMarkers, probeNotes,
  probeScript, probedDocument, serveRemotePage,
} from '../lib/bridge.mjs';
import { startHalvik } from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import { freshDataHome } from '../lib/program.mjs';

const GREETING_START = 'Hello, Ada! ';
// A frame gets this long to load and report; its own calls are bounded by CALL_LIMIT_MS.
const FRAME_LIMIT_MS = 15_000;

// What the injected scripts leave in every document of the program.
const MARKERS = {
  isNuvro: true,
  windowLabel: 'main',
  webviewLabel: 'main',
  sep: '/',
  delimiter: ':',
  invoke: 'function',
  channelWriter: 'function',
};

const ACL_REFUSAL = 'Command greet not allowed by ACL';

// Calls whose answers do not depend on the route, except where a route is named.
// The message channel carries a byte payload as a JSON array of numbers.
const CALLS = [
  { what: 'greet with a name', cmd: 'greet', payload: { name: 'Ada' }, greets: true },
  {
    what: 'greet with a byte payload', cmd: 'greet', payload: [1, 2, 3], bytes: true,
    scheme: 'invalid args `name` for command `greet`: command greet expected a value for key name but the IPC call used a bytes payload',
    message: 'invalid args `name` for command `greet`: command greet missing required key name',
  },
  { what: 'a command name in other case', cmd: 'Greet', payload: {}, rejected: 'Command Greet not found' },
  { what: 'a plug-in that is not there', cmd: 'plugin:tray|new', payload: {}, rejected: 'plugin tray not found' },
  {
    what: 'a plug-in command that no page may use', cmd: 'plugin:opener|open_path', payload: { path: '/' },
    rejected: 'Command plugin:opener|open_path not allowed by ACL',
  },
];

// A name that makes the greeting longer than 10,240 bytes of JSON, with characters
// that must survive being written into an answer script.
const LONG_NAME = `"quoted" \\back\\slash 'single' </script> ü ✓ 😀 \u2028 line\nbreak `.repeat(200);

async function checkCalls(session, route) {
  for (const call of CALLS) {
    const outcome = await callBridge(session, call.cmd, call.payload, { bytes: call.bytes });
    if (call.greets) {
      assert.ok(outcome.resolved?.startsWith(GREETING_START), `${call.what} over the ${route} route: ${JSON.stringify(outcome)}`);
    } else {
      assert.deepEqual(outcome, { rejected: call.rejected ?? call[route] }, `${call.what} over the ${route} route`);
    }
  }
}

async function checkLongGreeting(session, route, sentence) {
  const outcome = await callBridge(session, 'greet', { name: LONG_NAME });
  const expected = `Hello, ${LONG_NAME}! ${sentence}`;
  assert.ok(Buffer.byteLength(JSON.stringify(expected)) > 10_240);
  assert.equal(typeof outcome.resolved, 'string', `the long greeting over the ${route} route: ${JSON.stringify(outcome).slice(0, 300)}`);
  assert.equal(outcome.resolved.length, expected.length, `the long greeting's length over the ${route} route`);
  assert.equal(outcome.resolved, expected, `the long greeting over the ${route} route`);
}

journey('the bridge answers over the ipc scheme and, once that scheme fails, over the message channel', async ({ scope }) => {
  const { session } = await startHalvik(scope, { dataHome: await freshDataHome(scope), logName: 'bridge-routes' });
  await installBridgeProbe(session);

  const first = await callBridge(session, 'greet', { name: 'Ada' });
  assert.ok(first.resolved?.startsWith(GREETING_START), JSON.stringify(first));
  const sentence = first.resolved.slice(GREETING_START.length);
  assert.ok(sentence.length > 0, 'the greeting goes on after the name');
  await checkCalls(session, 'scheme');
  await checkLongGreeting(session, 'scheme', sentence);
  const overScheme = await probeNotes(session);
  assert.equal(overScheme.schemeRequests.length, CALLS.length + 2, 'every call so far went over the ipc scheme');
  assert.deepEqual(overScheme.warnings, []);

  // From here the document's requests to the ipc scheme fail without an answer.
  await session.execute('window.bridgeProbe.blockScheme();');
  assert.deepEqual(await callBridge(session, 'greet', { name: 'Ada' }), { resolved: `${GREETING_START}${sentence}` },
    'the call whose scheme request failed is sent again over the message channel');
  const switched = await probeNotes(session);
  assert.equal(switched.schemeRequests.length, overScheme.schemeRequests.length + 1, 'one scheme request failed');
  assert.equal(switched.warnings.length, 1, `the switch is told once on the console: ${JSON.stringify(switched.warnings)}`);

  await checkCalls(session, 'message');
  await checkLongGreeting(session, 'message', sentence);
  const overChannel = await probeNotes(session);
  assert.equal(overChannel.schemeRequests.length, switched.schemeRequests.length,
    'the document stays on the message channel: no further scheme request');
  assert.equal(overChannel.warnings.length, 1);
});

journey('every frame gets the bridge; only documents of the private origin get a greeting', async ({ scope }) => {
  const { session } = await startHalvik(scope, { dataHome: await freshDataHome(scope), logName: 'bridge-frames' });
  await installBridgeProbe(session);
  assert.deepEqual(await session.execute('return window.bridgeProbe.markers();'), MARKERS, 'in the top document');

  // Seen by the frame's first own script.
  const inline = await messageFromFrame(session, { srcdoc: probedDocument(postMarkers) }, FRAME_LIMIT_MS);
  assert.deepEqual(inline, { markers: MARKERS }, 'in a frame of the page\'s origin, before its own scripts');

  // A document of the private origin in a frame, reached through its window from the top.
  const local = await messageFromFrame(session, { src: '/index.html' }, FRAME_LIMIT_MS,
    { afterLoad: probeScript(greetFromFrame, CALL_LIMIT_MS) });
  assert.ok(local, 'the frame of the private origin reported');
  assert.deepEqual(local.markers, MARKERS, 'in a frame of the private origin');
  assert.ok(local.scheme.resolved?.startsWith(GREETING_START), `greet from that frame over the ipc scheme: ${JSON.stringify(local.scheme)}`);
  assert.ok(local.message.resolved?.startsWith(GREETING_START), `greet from that frame over the message channel: ${JSON.stringify(local.message)}`);
  assert.deepEqual([local.schemeRequests, local.warnings], [2, 1], 'the frame\'s second call went over the message channel');

  // Documents of other origins have the bridge too, but the program's own commands
  // are refused to them; one with an opaque origin sends no usable Origin header.
  const remotePage = probedDocument(greetFromFrame, CALL_LIMIT_MS);
  const remotes = [
    { what: 'an http page of another origin', src: await serveRemotePage(scope, remotePage), scheme: ACL_REFUSAL },
    { what: 'a data: document', src: `data:text/html,${encodeURIComponent(remotePage)}`, scheme: 'Origin header is not a valid URL' },
  ];
  for (const remote of remotes) {
    const report = await messageFromFrame(session, { src: remote.src }, FRAME_LIMIT_MS);
    assert.ok(report, `${remote.what} in a frame reported`);
    assert.deepEqual(report.markers, MARKERS, `in ${remote.what}`);
    assert.deepEqual(report.scheme, { rejected: remote.scheme }, `greet from ${remote.what} over the ipc scheme`);
    assert.deepEqual(report.message, { rejected: ACL_REFUSAL }, `greet from ${remote.what} over the message channel`);
    assert.deepEqual([report.schemeRequests, report.warnings], [2, 1], `${remote.what}: the second call went over the message channel`);
  }
});
