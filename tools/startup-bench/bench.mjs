// Cold start with a stored token, from the process spawn to the dashboard's first
// incident-list request reaching the local service, then PSS summed over the launch's
// processes 3 s later: Halvik against MiniBrowser and Chromium --app showing the same
// built page. Run it through tools/bench, which builds first and gives it a display.
import { execFileSync, spawn } from 'node:child_process';
import { randomBytes, randomUUID } from 'node:crypto';
import { existsSync, mkdirSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { parseArgs } from 'node:util';
import { BUILD_DIR, PROGRAM, SERVICE_PORT, SERVICE_SCRIPT, X_TEST_HELPER } from '../../e2e/lib/config.mjs';
import { CleanupScope } from '../../e2e/lib/cleanup.mjs';
import { waitForTokenOnDisk } from '../../e2e/lib/halvik.mjs';
import { launchProgram } from '../../e2e/lib/program.mjs';
import { SEED_PATH, startPageServer } from './page_server.mjs';
import { PROCESS_MARK, endLaunch, measureMemory } from './process_tree.mjs';

const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const CHROMIUM = '/usr/bin/chromium';
const REQUEST_LIMIT_MS = 30_000;
const SETTLE_MS = 3_000;
const PAUSE_BETWEEN_RUNS_MS = 500;
// WebKit writes local storage within about half a second, Chromium batches its
// writes for a few seconds.
const STORAGE_FLUSH_MS = 6_000;

const { values: options } = parseArgs({
  options: {
    runs: { type: 'string', default: '10' },
    only: { type: 'string', multiple: true },
    verbose: { type: 'boolean', default: false },
  },
});
const RUNS = Number(options.runs);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const now = () => process.hrtime.bigint();

/** The local service, seeded with the token and admitting the browsers' page origin. */
async function startService(scope, token, pageOrigin) {
  const child = spawn(process.execPath, [
    SERVICE_SCRIPT, '--port', String(SERVICE_PORT), '--seed-token', token,
    '--allow-origin', pageOrigin, '--announce-arrivals',
  ], { stdio: ['ignore', 'pipe', 'inherit'] });
  scope.defer(async () => {
    child.kill('SIGTERM');
    await new Promise((resolve) => (child.exitCode !== null ? resolve() : child.once('exit', resolve)));
  });
  const waiters = new Set();
  let listening;
  const ready = new Promise((resolve, reject) => {
    listening = resolve;
    child.once('exit', (code) => reject(new Error(`the incident service ended (${code}); is port ${SERVICE_PORT} taken?`)));
  });
  createInterface({ input: child.stdout }).on('line', (line) => {
    if (line.startsWith('listening on ')) listening();
    const arrival = /^arrived (\d+) (\S+) (\S+)$/.exec(line);
    if (!arrival) return;
    const [, at, method, url] = arrival;
    for (const waiter of waiters) waiter(BigInt(at), method, url);
  });
  await ready;
  return {
    /** The monotonic time at which the first incident-list GET after `since` arrived. */
    incidentListRequest(since, timeoutMs = REQUEST_LIMIT_MS) {
      return new Promise((resolve, reject) => {
        const waiter = (at, method, url) => {
          if (at > since && method === 'GET' && url.startsWith('/api/incidents')) {
            waiters.delete(waiter);
            clearTimeout(timer);
            resolve(at);
          }
        };
        const timer = setTimeout(() => {
          waiters.delete(waiter);
          reject(new Error(`no incident-list request within ${timeoutMs} ms`));
        }, timeoutMs);
        waiters.add(waiter);
      });
    },
  };
}

function profileEnvironment(profile) {
  const folders = { XDG_DATA_HOME: 'data', XDG_CACHE_HOME: 'cache', XDG_CONFIG_HOME: 'config' };
  const environment = {};
  for (const [name, folder] of Object.entries(folders)) {
    environment[name] = path.join(profile, folder);
    mkdirSync(environment[name], { recursive: true });
  }
  return environment;
}

function contenders(pageOrigin) {
  const list = [
    {
      name: 'Halvik',
      command: (profile) => ({ file: PROGRAM, args: [], environment: profileEnvironment(profile) }),
    },
    {
      name: 'MiniBrowser',
      command: (profile) => ({ file: MINIBROWSER, args: [`${pageOrigin}/`], environment: profileEnvironment(profile) }),
      seedArgs: [`${pageOrigin}${SEED_PATH}`],
    },
  ];
  if (existsSync(CHROMIUM)) {
    // Chromium as root needs --no-sandbox; GPU settings stay at their defaults, as for the others.
    const flags = (profile) => [
      '--no-sandbox', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-quic', `--user-data-dir=${path.join(profile, 'chromium')}`,
      '--window-size=1000,700',
    ];
    list.push({
      name: 'Chromium --app',
      command: (profile) => ({ file: CHROMIUM, args: [...flags(profile), `--app=${pageOrigin}/`], environment: profileEnvironment(profile) }),
      seedCommand: (profile) => ({ file: CHROMIUM, args: [...flags(profile), `--app=${pageOrigin}${SEED_PATH}`], environment: profileEnvironment(profile) }),
    });
  } else {
    process.stdout.write(`(no ${CHROMIUM}: Chromium is left out)\n`);
  }
  return list.filter((contender) => !options.only || options.only.some((name) => contender.name.startsWith(name)));
}

function launch({ file, args, environment }, mark) {
  return spawn(file, args, {
    env: { ...process.env, ...environment, [PROCESS_MARK]: mark },
    stdio: ['ignore', 'ignore', options.verbose ? 'inherit' : 'ignore'],
  });
}

/** Saves the screen next to the profiles, for a start that never asked for the list. */
function saveScreen(name) {
  const file = path.join(os.tmpdir(), `halvik-bench-failed-${name.replace(/\W+/g, '-')}.png`);
  try {
    execFileSync(X_TEST_HELPER, ['screenshot', file]);
    return `; the screen then: ${file}`;
  } catch {
    return '';
  }
}

/** One start: spawn, wait for the request, wait, measure, end. */
async function measureOnce(service, name, command) {
  const mark = randomUUID();
  const started = now();
  const child = launch(command, mark);
  try {
    const arrived = await service.incidentListRequest(started).catch((failure) => {
      throw new Error(`${name}: ${failure.message}${saveScreen(name)}`);
    });
    const startMs = Number(arrived - started) / 1e6;
    await sleep(SETTLE_MS);
    return { startMs, ...measureMemory(child.pid, mark) };
  } finally {
    await endLaunch(child.pid, mark);
  }
}

/** Stores the token in a browser's profile through the seeding document. */
async function seedBrowser(service, contender, profile) {
  const command = contender.seedCommand?.(profile) ?? { ...contender.command(profile), args: contender.seedArgs };
  const mark = randomUUID();
  const started = now();
  const child = launch(command, mark);
  try {
    await service.incidentListRequest(started).catch((failure) => {
      throw new Error(`${contender.name} with the token-storing page: ${failure.message}${saveScreen(contender.name)}`);
    });
    await sleep(STORAGE_FLUSH_MS);
  } finally {
    await endLaunch(child.pid, mark);
  }
}

/** Stores the token in Halvik's profile through an automation session. */
async function seedHalvik(profile, token) {
  const scope = new CleanupScope();
  try {
    const { XDG_DATA_HOME: dataHome, ...environment } = profileEnvironment(profile);
    const { session } = await launchProgram(scope, {
      dataHome, environment, logFile: path.join(profile, 'seed.log'),
    });
    await session.execute('localStorage.setItem(arguments[0], arguments[1]);', 'halvik.accessToken', token);
    await waitForTokenOnDisk(session, dataHome, token);
    // The engine's helpers are ended with the session; give their writes time to settle.
    await sleep(STORAGE_FLUSH_MS);
  } finally {
    await scope.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function report(results) {
  const rows = results.map(({ contender, runs }) => {
    const starts = runs.map((run) => run.startMs);
    const counts = [...new Set(runs.map((run) => run.count))].sort((a, b) => a - b);
    return {
      name: contender.name,
      start: median(starts),
      min: Math.min(...starts),
      max: Math.max(...starts),
      pss: median(runs.map((run) => run.pssMiB)),
      processes: counts.join('/'),
      names: [...new Set(runs.flatMap((run) => run.names))].sort().join(' '),
    };
  });
  const lines = [];
  const column = (text, width) => String(text).padStart(width);
  lines.push(`${'contender'.padEnd(16)}${column('start median', 13)}${column('min', 8)}${column('max', 8)}${column('PSS median', 12)}${column('processes', 11)}`);
  for (const row of rows) {
    lines.push(`${row.name.padEnd(16)}${column(`${row.start.toFixed(0)} ms`, 13)}${column(row.min.toFixed(0), 8)}` +
      `${column(row.max.toFixed(0), 8)}${column(`${row.pss.toFixed(1)} MiB`, 12)}${column(row.processes, 11)}`);
  }
  const halvik = rows.find((row) => row.name === 'Halvik');
  if (halvik) {
    for (const other of rows.filter((row) => row !== halvik)) {
      lines.push(`Halvik / ${other.name}: start ${(halvik.start / other.start).toFixed(2)}x, PSS ${(halvik.pss / other.pss).toFixed(2)}x`);
    }
  }
  lines.push('processes seen:');
  for (const row of rows) lines.push(`  ${row.name}: ${row.names}`);
  return lines.join('\n');
}

async function main() {
  const scope = new CleanupScope();
  const scratch = await mkdtemp(path.join(os.tmpdir(), 'halvik-bench-'));
  scope.defer(() => rm(scratch, { recursive: true, force: true }));
  try {
    const token = randomBytes(24).toString('base64url');
    const pages = await startPageServer(path.join(BUILD_DIR, 'web-dist'), token);
    scope.defer(pages.close);
    const service = await startService(scope, token, pages.origin);
    const list = contenders(pages.origin);
    const profiles = new Map(list.map((contender, index) => [contender, path.join(scratch, `profile-${index}`)]));

    process.stdout.write(`${os.loadavg().map((load) => load.toFixed(2)).join(' ')} load before; storing the token and warming up\n`);
    for (const contender of list) {
      if (contender.name === 'Halvik') await seedHalvik(profiles.get(contender), token);
      else await seedBrowser(service, contender, profiles.get(contender));
      const warm = await measureOnce(service, contender.name, contender.command(profiles.get(contender)));
      process.stdout.write(`warm-up ${contender.name}: ${warm.startMs.toFixed(0)} ms, ${warm.pssMiB.toFixed(1)} MiB, ${warm.count} processes\n`);
      await sleep(PAUSE_BETWEEN_RUNS_MS);
    }

    const results = list.map((contender) => ({ contender, runs: [] }));
    for (let round = 0; round < RUNS; round += 1) {
      // Alternate, and rotate who goes first, so that load changes hit all alike.
      for (let turn = 0; turn < results.length; turn += 1) {
        const entry = results[(round + turn) % results.length];
        const run = await measureOnce(service, entry.contender.name, entry.contender.command(profiles.get(entry.contender)));
        entry.runs.push(run);
        if (options.verbose) process.stdout.write(`${entry.contender.name}: ${run.startMs.toFixed(0)} ms, ${run.pssMiB.toFixed(1)} MiB, ${run.count} processes\n`);
        await sleep(PAUSE_BETWEEN_RUNS_MS);
      }
    }
    process.stdout.write(`${report(results)}\n`);
    process.stdout.write(`${os.loadavg().map((load) => load.toFixed(2)).join(' ')} load after (1, 5, 15 min); ${RUNS} measured runs each\n`);
  } finally {
    await scope.close();
  }
}

await main();
