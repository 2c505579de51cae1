import assert from 'node:assert/strict';
import { DEMO_IDENTIFIER, DEMO_PASSWORD } from '../lib/config.mjs';
import {
  LOCATION_DENIED, SELECTORS, chip, click, element, fillIn, saveScreenshot, signIn, startHalvik, storedToken,
  stubPosition, textOf, waitForIncidents, waitForView,
} from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import { freshDataHome } from '../lib/program.mjs';
import { startIncidentService } from '../lib/service.mjs';
import { waitFor } from '../lib/wait.mjs';

/** Starts the service and the program and signs in; yields what the journey needs. */
async function signedIn(scope, logName) {
  const service = await startIncidentService(scope);
  const dataHome = await freshDataHome(scope);
  const { session } = await startHalvik(scope, { dataHome, logName });
  await signIn(session, DEMO_IDENTIFIER, DEMO_PASSWORD);
  await waitForView(session, 'dashboard');
  const seeded = await waitForIncidents(session, 1);
  return { service, session, token: await storedToken(session), seeded };
}

journey('SOS with a position: four decimals, Submit after a category, the report reaches the service and the list', async ({ scope }) => {
  const { service, session, token, seeded } = await signedIn(scope, 'report');
  // More decimals than the view shows, so that the report shows them sent in full.
  const position = { lat: -1.29206612, lng: 36.82194598 };
  await stubPosition(session, position);

  await click(session, SELECTORS.sos);
  await waitForView(session, 'report');
  await waitFor('the position', async () => (await textOf(session, SELECTORS.position)) === '-1.2921, 36.8219');
  assert.equal(await session.execute('return window.positionRequests;'), 1);
  const submit = await element(session, SELECTORS.submit);
  assert.equal(await session.enabled(submit), false, 'Submit waits for a category');

  await session.click(await chip(session, 'building collapse'));
  await waitFor('Submit to enable', () => session.enabled(submit));
  assert.equal(await textOf(session, SELECTORS.activeChip), 'Building Collapse');
  await fillIn(session, SELECTORS.description, 'Wall fell onto the pavement');
  await saveScreenshot(session, 'report');

  await session.click(submit);
  await waitForView(session, 'dashboard');
  const shown = await waitForIncidents(session, seeded.length + 1);
  assert.deepEqual(shown[0], { category: 'Building Collapse', status: 'received' });
  // The list was asked for again after the report, not made up from its answer.
  await waitFor('a list call after the report', () => {
    const report = service.output.findIndex((line) => line.startsWith('POST /api/incidents 201 '));
    return report >= 0 && service.output.slice(report).some((line) => line.startsWith('GET /api/incidents?page=1&limit=20 200 '));
  });
  await saveScreenshot(session, 'dashboard-after-report');

  const reports = await service.recordedReports();
  assert.equal(reports.length, 1);
  assert.equal(reports[0].authorization, `Bearer ${token}`);
  assert.deepEqual(Object.keys(reports[0].body), ['category', 'description', 'location']);
  assert.deepEqual(reports[0].body, {
    category: 'building_collapse',
    description: 'Wall fell onto the pavement',
    location: position,
  });
});

journey('SOS without a position source shows the location failure and Submit stays disabled', async ({ scope }) => {
  // Under automation the program allows the position request, and the machine has no
  // position service, so the web view's own request fails.
  const { service, session } = await signedIn(scope, 'report-no-position');

  await click(session, SELECTORS.sos);
  await waitForView(session, 'report');
  await waitFor('the location failure (a machine with a position service such as GeoClue gives a fix instead)', async () => (await textOf(session, SELECTORS.position)) === LOCATION_DENIED);
  await session.click(await chip(session, 'fire'));
  await waitFor('the category to show as chosen', async () => (await textOf(session, SELECTORS.activeChip)) === 'Fire');
  const submit = await element(session, SELECTORS.submit);
  assert.equal(await session.enabled(submit), false, 'Submit needs a position');
  await session.click(submit);
  await saveScreenshot(session, 'report-no-position');
  assert.deepEqual(await service.recordedReports(), []);
});
