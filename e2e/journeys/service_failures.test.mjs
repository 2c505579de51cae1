import assert from 'node:assert/strict';
import { DEMO_IDENTIFIER, DEMO_PASSWORD, SERVICE_BASE } from '../lib/config.mjs';
import { currentView, saveScreenshot, signIn, startHalvik, storedToken, waitForError } from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import { freshDataHome } from '../lib/program.mjs';
import { startIncidentService } from '../lib/service.mjs';
import { waitFor } from '../lib/wait.mjs';

/** Starts the service with `options` and the program, and signs in with the demo account. */
async function signInAgainst(scope, options, logName) {
  const service = await startIncidentService(scope, options);
  const dataHome = await freshDataHome(scope);
  const { session } = await startHalvik(scope, { dataHome, logName });
  await signIn(session, DEMO_IDENTIFIER, DEMO_PASSWORD);
  return { service, session, shown: await waitForError(session) };
}

journey('a service that refuses the private origin makes sign-in show the web view\'s network error', async ({ scope }) => {
  const { service, session, shown } = await signInAgainst(scope, ['--refuse-origin'], 'refused-origin');
  // The same call made by hand in the page fails with the web view's own message.
  const expected = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    fetch(arguments[0], { method: 'POST', headers: { 'content-type': 'application/json' }, body: '{}' })
      .then((response) => done('answered ' + response.status), (failure) => done(failure.message));`,
  `${SERVICE_BASE}/api/auth/login`);
  assert.doesNotMatch(expected, /^answered /);
  assert.equal(shown, expected);
  await waitFor('the preflight in the service log', () => service.output.some((line) => line.startsWith('OPTIONS /api/auth/login ')));
  assert.equal(await currentView(session), 'sign-in');
  assert.equal(await storedToken(session), null);
  await saveScreenshot(session, 'sign-in-network-error');
});

journey('a service answering 500 with a 250-character body shows the status and the first 200 characters', async ({ scope }) => {
  const { session, shown } = await signInAgainst(scope, ['--fail-status', '500', '--fail-body-length', '250'], 'failing-service');
  assert.equal(shown, `500: ${'0123456789'.repeat(20)}`);
  assert.equal(await currentView(session), 'sign-in');
  await saveScreenshot(session, 'sign-in-server-error');
});
