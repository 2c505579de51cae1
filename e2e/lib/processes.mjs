import { readdirSync, readFileSync } from 'node:fs';
import { waitFor } from './wait.mjs';

// Every process that a launch starts (the driver, the program it starts and the web
// engine's helpers) inherits this variable, so they can be found and ended by id even
// after one of them has lost its parent.
export const PROCESS_MARK = 'HALVIK_E2E_PROCESS_MARK';

/** Ids of the running processes whose environment carries `PROCESS_MARK=mark`. */
export function processesMarked(mark) {
  const wanted = Buffer.from(`${PROCESS_MARK}=${mark}\0`);
  const found = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let environment;
    try {
      environment = readFileSync(`/proc/${name}/environ`);
    } catch {
      continue; // gone meanwhile
    }
    if (environment.includes(wanted) && !isZombie(name)) found.push(Number(name));
  }
  return found;
}

function isZombie(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2).startsWith('Z');
  } catch {
    return true;
  }
}

/** The id of the parent of `pid`, or null when it has ended. */
export function parentOf(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
  } catch {
    return null;
  }
}

export function processName(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch {
    return '?';
  }
}

function signal(pids, name) {
  for (const pid of pids) {
    try {
      process.kill(pid, name);
    } catch {
      // ended meanwhile
    }
  }
}

/** Waits until no process carries `mark` other than those in `except`. */
export function waitUntilEnded(mark, { except = [], timeoutMs = 10_000 } = {}) {
  return waitFor(
    `the processes marked ${mark} to end`,
    () => processesMarked(mark).filter((pid) => !except.includes(pid)).length === 0,
    { timeoutMs },
  );
}

/**
 * Ends every process that carries `mark`: first politely, then by force. Yields the
 * names of those that had to be signalled.
 */
export async function endMarkedProcesses(mark, { graceMs = 5_000 } = {}) {
  const running = processesMarked(mark);
  if (running.length === 0) return [];
  const names = running.map((pid) => `${processName(pid)} (${pid})`);
  signal(running, 'SIGTERM');
  try {
    await waitUntilEnded(mark, { timeoutMs: graceMs });
  } catch {
    signal(processesMarked(mark), 'SIGKILL');
    await waitUntilEnded(mark, { timeoutMs: graceMs });
  }
  return names;
}
