import { setTimeout as delay } from 'node:timers/promises';

/**
 * Polls `check` until it yields a truthy value and returns that value. A check that
 * throws counts as not yet; the last failure is named when time runs out.
 */
export async function waitFor(what, check, { timeoutMs = 15_000, intervalMs = 50 } = {}) {
  const deadline = Date.now() + timeoutMs;
  let last = 'no attempt finished';
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
      last = `last result: ${JSON.stringify(value)}`;
    } catch (failure) {
      last = `last failure: ${failure.message}`;
    }
    if (Date.now() >= deadline) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what} (${last})`);
    await delay(intervalMs);
  }
}
