import assert from 'node:assert/strict';
import { stat } from 'node:fs/promises';
import path from 'node:path';
import { DEMO_IDENTIFIER, DEMO_PASSWORD } from '../lib/config.mjs';
import {
  SELECTORS, click, currentView, dataFolder, fillIn, saveScreenshot, signIn, startHalvik, storedToken,
  waitForError, waitForIncidents, waitForView,
} from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import { freshDataHome } from '../lib/program.mjs';
import { startIncidentService } from '../lib/service.mjs';

// The local service's three starting incidents, newest first, as the dashboard shows them.
const SEEDED_INCIDENTS = [
  { category: 'Road Accident', status: 'awaiting_dispatch' },
  { category: 'Medical Emergency', status: 'en_route' },
  { category: 'Flood', status: 'resolved' },
];

journey('first start shows sign-in; a wrong password shows the refusal; the demo account sees its incidents', async ({ scope }) => {
  await startIncidentService(scope);
  // A data home that does not exist yet: the program makes the missing folders.
  const dataHome = path.join(await freshDataHome(scope), 'not', 'yet');
  const { session } = await startHalvik(scope, { dataHome, logName: 'sign-in' });

  assert.equal(await currentView(session), 'sign-in');
  const folder = await stat(dataFolder(dataHome));
  assert.ok(folder.isDirectory(), 'the data folder is a folder');
  assert.equal((folder.mode & 0o777).toString(8), '700', 'only the user may enter the data folder');
  await saveScreenshot(session, 'sign-in');

  await signIn(session, DEMO_IDENTIFIER, 'not-the-password');
  assert.equal(await waitForError(session), '401: {"error":"invalid identifier or password"}');
  assert.equal(await currentView(session), 'sign-in');
  assert.equal(await storedToken(session), null);
  await saveScreenshot(session, 'sign-in-refused');

  await fillIn(session, SELECTORS.password, DEMO_PASSWORD);
  await click(session, SELECTORS.logIn);
  await waitForView(session, 'dashboard');
  assert.deepEqual(await waitForIncidents(session, SEEDED_INCIDENTS.length), SEEDED_INCIDENTS);
  assert.ok(await storedToken(session), 'the access token is stored');
  await saveScreenshot(session, 'dashboard');
});
