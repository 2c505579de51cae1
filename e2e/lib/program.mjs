import { spawn } from 'node:child_process';
import { randomUUID } from 'node:crypto';
import { createWriteStream, mkdirSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { AUTOMATION_SWITCH, DRIVER, PROGRAM, outputPath } from './config.mjs';
import { PROCESS_MARK, endMarkedProcesses, parentOf, processName, processesMarked, waitUntilEnded } from './processes.mjs';
import { waitFor } from './wait.mjs';
import { driverReady, newSession } from './webdriver.mjs';

const DRIVER_START_LIMIT_MS = 10_000;
const SESSION_START_LIMIT_MS = 30_000;
// After the session ends, the engine's helper processes finish their own writes
// (local storage among them) before they exit.
const ENGINE_EXIT_LIMIT_MS = 15_000;

/** A fresh, empty folder to stand for `XDG_DATA_HOME`, removed when `scope` closes. */
export async function freshDataHome(scope) {
  const folder = await mkdtemp(path.join(process.env.HALVIK_E2E_TMP ?? os.tmpdir(), 'data-'));
  scope.defer(() => rm(folder, { recursive: true, force: true }));
  return folder;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

/**
 * Starts WebKitWebDriver, which starts the program (Halvik unless `program` names
 * another, with the arguments `args`) with the automation switch on and `dataHome` as
 * its `XDG_DATA_HOME`, and opens a session on the program's web view.
 * Yields { session, quit(), mark, programPid() }; quit ends the session and every
 * process of this launch, and runs by itself when `scope` closes. The program is to
 * end with its session; `quit({ outlivesSession: true })` is for one that stays by
 * design (a window whose page closed its web view) and ends it by signal.
 * `logName` names the log file of the driver and the program in the test output
 * folder, or `logFile` gives its whole path; `environment` holds further variables
 * for the program (the driver passes its own environment on).
 */
export async function launchProgram(scope, {
  program = PROGRAM, args = [], dataHome, logName, logFile = null, environment: extra = {},
}) {
  const mark = randomUUID();
  const logPath = logFile ?? outputPath(`${logName}.log`);
  mkdirSync(path.dirname(logPath), { recursive: true });
  const log = createWriteStream(logPath);
  log.on('error', () => {}); // a lost log line must not end the run
  const outputs = [];
  let driver = null;
  let session = null;
  let ended = false;

  async function quit({ outlivesSession = false } = {}) {
    if (ended) return;
    ended = true;
    const problems = [];
    if (session) {
      try {
        await session.delete();
      } catch (failure) {
        problems.push(`ending the session: ${failure.message}`);
      }
      if (!outlivesSession) {
        try {
          await waitUntilEnded(mark, { except: driver ? [driver.pid] : [], timeoutMs: ENGINE_EXIT_LIMIT_MS });
        } catch {
          problems.push('the program outlived its session: ' +
            processesMarked(mark).map((pid) => `${processName(pid)} (${pid})`).join(', '));
        }
      }
    }
    await endMarkedProcesses(mark);
    for (const output of outputs) output.unpipe(log);
    await new Promise((resolve) => log.end(resolve));
    if (problems.length > 0) throw new Error(problems.join('; '));
  }
  scope.defer(quit);

  /** The id of the program that the driver started, or null once it has ended. */
  function programPid() {
    return processesMarked(mark).find((pid) => parentOf(pid) === driver?.pid) ?? null;
  }

  const environment = {
    ...process.env,
    ...extra,
    XDG_DATA_HOME: dataHome,
    [AUTOMATION_SWITCH]: 'true',
    [PROCESS_MARK]: mark,
  };
  // A free port can be taken between asking and binding; try another then.
  for (let attempt = 1; ; attempt += 1) {
    const port = await freePort();
    const child = spawn(DRIVER, [`--port=${port}`], { env: environment, stdio: ['ignore', 'pipe', 'pipe'] });
    for (const output of [child.stdout, child.stderr]) {
      output.pipe(log, { end: false });
      outputs.push(output);
    }
    const base = `http://127.0.0.1:${port}`;
    const failedToStart = new Promise((resolve) => {
      child.once('error', (failure) => resolve(`${DRIVER} could not be started: ${failure.message}`));
      child.once('exit', (code, signal) => resolve(`${DRIVER} ended at start (${signal ?? `exit code ${code}`})`));
    });
    const outcome = await Promise.race([
      failedToStart,
      waitFor(`${DRIVER} on port ${port}`, () => driverReady(base), { timeoutMs: DRIVER_START_LIMIT_MS }).then(() => null),
    ]);
    if (outcome === null) {
      driver = { pid: child.pid, base };
      break;
    }
    if (attempt === 3) throw new Error(outcome);
  }

  try {
    session = await newSession(
      driver.base,
      { 'webkitgtk:browserOptions': { binary: program, args } },
      { timeoutMs: SESSION_START_LIMIT_MS },
    );
  } catch (failure) {
    throw new Error(`the program did not open an automation session: ${failure.message} ` +
      `(driver and program output: ${logPath})`, { cause: failure });
  }
  return { session, quit, mark, programPid };
}
