import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { SERVICE_BASE, SERVICE_PORT, SERVICE_SCRIPT } from './config.mjs';

const START_LIMIT_MS = 15_000;
const STOP_LIMIT_MS = 5_000;

/**
 * Starts the local incident service on the port that the page is built against, with
 * its report recording on and the given test options (e.g. ['--fail-status', '500']).
 * It is stopped when `scope` closes, or earlier by its `stop()`.
 */
export async function startIncidentService(scope, options = []) {
  const child = spawn(process.execPath, [SERVICE_SCRIPT, '--port', String(SERVICE_PORT), '--record-requests', ...options], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
    const timer = setTimeout(() => child.kill('SIGKILL'), STOP_LIMIT_MS);
    await exited;
    clearTimeout(timer);
  };
  scope.defer(stop);

  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const output = [];
  const lines = createInterface({ input: child.stdout });
  lines.on('line', (line) => output.push(line));

  await new Promise((resolve, reject) => {
    const timer = setTimeout(
      () => reject(new Error(`the incident service did not report listening within ${START_LIMIT_MS} ms`)),
      START_LIMIT_MS,
    );
    lines.on('line', (line) => {
      if (line.startsWith('listening on ')) {
        clearTimeout(timer);
        resolve();
      }
    });
    child.once('error', (failure) => {
      clearTimeout(timer);
      reject(failure);
    });
    exited.then(() => {
      clearTimeout(timer);
      const why = stderr.includes('EADDRINUSE')
        ? `port ${SERVICE_PORT} is taken, and the page is built against ${SERVICE_BASE}; free the port`
        : 'the incident service ended at start';
      reject(new Error(`${why}: ${stderr.trim()}`));
    });
  });

  return {
    base: SERVICE_BASE,
    /** The request lines that the service has logged so far. */
    output,
    /** The incident reports received so far, each with its `authorization` header and parsed body. */
    /** Stops the service before the test ends; the scope's own stop then does nothing. */
    stop,
    async recordedReports() {
      const response = await fetch(`${SERVICE_BASE}/_test/requests`);
      if (!response.ok) throw new Error(`GET /_test/requests answered ${response.status}`);
      return response.json();
    },
  };
}
