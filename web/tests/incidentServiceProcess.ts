import { spawn } from 'node:child_process';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

// A path string, since DOM test environments replace the URL class.
const SERVER = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../tools/incident-service/server.mjs');
const START_LIMIT_MS = 15_000;

export const DEMO_IDENTIFIER = 'demo@halvik.test';
export const DEMO_PASSWORD = 'halvik-demo';

export interface RecordedReport {
  authorization: string | null;
  body: unknown;
}

export interface RunningService {
  base: string;
  /** Lines that the service has written to its standard output so far. */
  output: string[];
  stop(): Promise<void>;
  recordedReports(): Promise<RecordedReport[]>;
  signIn(): Promise<string>;
}

/** Starts the local incident service on a free port and waits for its listening line. */
export async function startIncidentService(
  extraArgs: string[] = [],
  { recordRequests = true } = {},
): Promise<RunningService> {
  const args = [SERVER, '--port', '0', ...(recordRequests ? ['--record-requests'] : []), ...extraArgs];
  const child = spawn(process.execPath, args, {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const exited = new Promise<void>((resolve) => child.once('exit', () => resolve()));
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
    await exited;
  };

  let stderr = '';
  child.stderr.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
  const lines = createInterface({ input: child.stdout });
  const output: string[] = [];
  lines.on('line', (line) => output.push(line));

  let base: string;
  try {
    base = await new Promise<string>((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('incident service did not start in time')), START_LIMIT_MS);
      lines.on('line', (line) => {
        const match = /^listening on (http:\/\/\S+)$/.exec(line);
        if (match?.[1]) {
          clearTimeout(timer);
          resolve(match[1]);
        }
      });
      child.once('error', reject);
      void exited.then(() => reject(new Error(`incident service exited early: ${stderr}`)));
    });
  } catch (error) {
    await stop();
    throw error;
  }

  return {
    base,
    output,
    stop,
    async recordedReports() {
      const response = await fetch(`${base}/_test/requests`);
      return (await response.json()) as RecordedReport[];
    },
    async signIn() {
      const response = await fetch(`${base}/api/auth/login`, {
        method: 'POST',
        body: JSON.stringify({ identifier: DEMO_IDENTIFIER, password: DEMO_PASSWORD }),
      });
      return ((await response.json()) as { accessToken: string }).accessToken;
    },
  };
}
