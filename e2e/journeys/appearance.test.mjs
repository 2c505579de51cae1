import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { DEMO_IDENTIFIER, DEMO_PASSWORD } from '../lib/config.mjs';
import {
  SELECTORS, click, saveScreenshot, signIn, startHalvik, stubPosition, textOf, waitForIncidents, waitForView,
} from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import { decodePng, pixelDifference } from '../lib/png.mjs';
import { freshDataHome } from '../lib/program.mjs';
import { startIncidentService } from '../lib/service.mjs';
import { waitFor } from '../lib/wait.mjs';

// Text edges may be smoothed a little differently; anything larger is a visible change.
const DIFFERING_SHARE_LIMIT = 0.002;
const COMPOSITING_SWITCH = 'NUVRO_ACCELERATED_COMPOSITING';

const COMPOSITED_SCREENSHOT_LIMIT_MS = 20_000;

/**
 * Whether WebDriver's own screenshot answers in time: the engine takes it only while it
 * composites, so it tells that the switch took effect.
 */
function webDriverScreenshotAnswers(session) {
  const late = new Promise((resolve) => setTimeout(resolve, COMPOSITED_SCREENSHOT_LIMIT_MS, false).unref());
  return Promise.race([session.screenshot().then(() => true, () => false), late]);
}

/** Screenshots of the sign-in, dashboard and report views, decoded, in that order. */
async function threeViews(scope, name, environment) {
  const dataHome = await freshDataHome(scope);
  const { session, quit } = await startHalvik(scope, { dataHome, logName: name, environment });
  if (environment[COMPOSITING_SWITCH] === 'true') {
    assert.ok(await webDriverScreenshotAnswers(session), 'the engine composites when the switch says so');
  }
  const shots = {};
  const take = async (view) => {
    // The blinking caret is not part of what is compared.
    await session.execute('document.activeElement?.blur();');
    shots[view] = decodePng(await readFile(await saveScreenshot(session, `${name}-${view}`)));
  };

  await waitForView(session, 'sign-in');
  await take('sign-in');
  await signIn(session, DEMO_IDENTIFIER, DEMO_PASSWORD);
  await waitForView(session, 'dashboard');
  await waitForIncidents(session, 3);
  await take('dashboard');
  await stubPosition(session, { lat: -1.2921, lng: 36.8219 });
  await click(session, SELECTORS.sos);
  await waitForView(session, 'report');
  await waitFor('the position', async () => (await textOf(session, SELECTORS.position)) === '-1.2921, 36.8219');
  await take('report');
  await quit();
  return shots;
}

journey('the three views look the same without the engine\'s accelerated compositing as with it', async ({ scope }) => {
  await startIncidentService(scope);
  const composited = await threeViews(scope, 'appearance-composited', { [COMPOSITING_SWITCH]: 'true' });
  const painted = await threeViews(scope, 'appearance-default', {});

  for (const view of ['sign-in', 'dashboard', 'report']) {
    const difference = pixelDifference(composited[view], painted[view]);
    assert.ok(difference.sameSize, `the ${view} screenshots have the same size`);
    assert.ok(difference.differingShare <= DIFFERING_SHARE_LIMIT,
      `the ${view} view differs in ${(difference.differingShare * 100).toFixed(3)}% of its pixels ` +
      `(largest difference ${difference.largest}); see build/test-output/e2e/appearance-*-${view}.png`);
  }
  // The comparison tells views apart: two different views are far beyond the limit.
  assert.ok(pixelDifference(painted['sign-in'], painted.dashboard).differingShare > 10 * DIFFERING_SHARE_LIMIT);
});
