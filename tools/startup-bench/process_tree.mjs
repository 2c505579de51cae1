// The processes of one contender's launch: those that descend from it and those that
// carry its run's mark (helpers that lost their parent), never another program's.
import { readdirSync, readFileSync } from 'node:fs';
import { PROCESS_MARK, endMarkedProcesses, parentOf, processesMarked } from '../../e2e/lib/processes.mjs';

export { PROCESS_MARK };

function liveProcessIds() {
  return readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map(Number);
}

function descendantsOf(root) {
  const children = new Map();
  for (const pid of liveProcessIds()) {
    const parent = parentOf(pid);
    if (parent === null) continue;
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(pid);
  }
  const found = [];
  const waiting = [root];
  while (waiting.length > 0) {
    const pid = waiting.pop();
    for (const child of children.get(pid) ?? []) {
      found.push(child);
      waiting.push(child);
    }
  }
  return found;
}

function isRunning(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return !stat.slice(stat.lastIndexOf(')') + 2).startsWith('Z');
  } catch {
    return false;
  }
}

/** The running processes of the launch whose first process is `root` and whose mark is `mark`. */
export function launchProcesses(root, mark) {
  const all = new Set([root, ...descendantsOf(root), ...processesMarked(mark)]);
  return [...all].filter(isRunning);
}

/** Proportional set size in KiB, or 0 for a process that has ended meanwhile. */
function pssKiB(pid) {
  try {
    const match = /^Pss:\s+(\d+) kB$/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
    return match ? Number(match[1]) : 0;
  } catch {
    return 0;
  }
}

export function processName(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch {
    return '?';
  }
}

/** PSS summed over the launch's processes, in MiB, with their count and names. */
export function measureMemory(root, mark) {
  const pids = launchProcesses(root, mark);
  const kib = pids.reduce((sum, pid) => sum + pssKiB(pid), 0);
  return { pssMiB: kib / 1024, count: pids.length, names: pids.map(processName) };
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

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitUntilEnded(pids, ms) {
  const deadline = Date.now() + ms;
  while (pids.some(isRunning) && Date.now() < deadline) await sleep(50);
}

/**
 * Ends the launch's processes: first its own process, which lets a browser close its
 * profile and its helpers, then the others politely, then by force.
 */
export async function endLaunch(root, mark, { graceMs = 5_000 } = {}) {
  const tree = launchProcesses(root, mark);
  signal([root], 'SIGTERM');
  await waitUntilEnded(tree, graceMs);
  signal(tree.filter(isRunning), 'SIGTERM');
  await waitUntilEnded(tree, graceMs);
  signal(tree.filter(isRunning), 'SIGKILL');
  // Whatever the launch started while it was ending carries its mark.
  await endMarkedProcesses(mark, { graceMs });
}
