import { test } from 'node:test';
import { cleanupScopeFor } from './cleanup.mjs';
import { automationMissing, checkBuild } from './config.mjs';

const JOURNEY_LIMIT_MS = 180_000;
const notDrivable = automationMissing();

/**
 * One user journey as a test. `body` gets { t, scope }; whatever it starts through the
 * scope is ended when the test ends, passed or failed. Every journey fails, with the
 * reason, when the program cannot be driven at all: a skip would pass the run.
 */
export function journey(name, body) {
  test(name, { timeout: JOURNEY_LIMIT_MS }, async (t) => {
    checkBuild();
    if (notDrivable) throw new Error(notDrivable);
    const scope = cleanupScopeFor(t);
    await body({ t, scope });
  });
}
