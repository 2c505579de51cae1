import assert from 'node:assert/strict';
import { DEMO_IDENTIFIER, DEMO_PASSWORD } from '../lib/config.mjs';
import {
  EMPTY_LIST_TEXT, SELECTORS, click, currentView, shownIncidents, signIn, startHalvik, storedToken,
  waitForIncidents, waitForServiceAnswer, waitForTokenOnDisk, waitForView,
} from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import { freshDataHome } from '../lib/program.mjs';
import { startIncidentService } from '../lib/service.mjs';
import { waitFor } from '../lib/wait.mjs';

/** Signs in with the demo account and yields the token once it has reached the disk. */
async function signInForGood(session, dataHome) {
  await signIn(session, DEMO_IDENTIFIER, DEMO_PASSWORD);
  await waitForView(session, 'dashboard');
  const token = await storedToken(session);
  assert.ok(token, 'the access token is stored');
  await waitForTokenOnDisk(session, dataHome, token);
  return token;
}

journey('the token survives a restart, and so does signing out', async ({ scope }) => {
  await startIncidentService(scope);
  const dataHome = await freshDataHome(scope);

  const first = await startHalvik(scope, { dataHome, logName: 'restart-1' });
  const token = await signInForGood(first.session, dataHome);
  await first.quit();

  const second = await startHalvik(scope, { dataHome, logName: 'restart-2' });
  assert.equal(await currentView(second.session), 'dashboard', 'a restart opens on the dashboard');
  assert.equal(await storedToken(second.session), token);
  // The list comes only for the stored token.
  await waitForIncidents(second.session, 1);
  await click(second.session, SELECTORS.signOut);
  await waitForView(second.session, 'sign-in');
  assert.equal(await storedToken(second.session), null);
  await second.quit();

  const third = await startHalvik(scope, { dataHome, logName: 'restart-3' });
  assert.equal(await currentView(third.session), 'sign-in', 'after signing out a restart opens on sign-in');
  assert.equal(await storedToken(third.session), null);
});

journey('a stored token that the service no longer knows shows the empty list and keeps the user signed in', async ({ scope }) => {
  const firstService = await startIncidentService(scope);
  const dataHome = await freshDataHome(scope);
  const first = await startHalvik(scope, { dataHome, logName: 'stale-token-1' });
  const token = await signInForGood(first.session, dataHome);
  await first.quit();
  // The service keeps its sessions in memory, so a new one refuses the old token.
  await firstService.stop();
  const service = await startIncidentService(scope);

  const { session } = await startHalvik(scope, { dataHome, logName: 'stale-token-2' });
  assert.equal(await currentView(session), 'dashboard');
  await waitFor('the refused list call', () => service.output.some((line) => /^GET \/api\/incidents\S* 401 /.test(line)));
  await waitForServiceAnswer(session, '/incidents');
  assert.deepEqual(await shownIncidents(session), { empty: EMPTY_LIST_TEXT });
  assert.equal(await session.find(SELECTORS.error), null, 'the dashboard shows no failure text');
  assert.equal(await currentView(session), 'dashboard');
  assert.equal(await storedToken(session), token, 'a refused token stays stored');
});
