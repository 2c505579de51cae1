import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// Where the suite finds the program and writes what it produces; e2e/run sets these.
export const REPO_DIR = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const BUILD_DIR = path.resolve(REPO_DIR, process.env.HALVIK_BUILD_DIR ?? 'build');
export const PROGRAM = path.join(BUILD_DIR, 'shell/src/halvik');
// Halvik with one more command, `big`, whose answer goes through the large-answer queue.
export const LARGE_ANSWER_PROGRAM = path.join(BUILD_DIR, 'shell/src/halvik_large_answer_program');
export const OUTPUT_DIR = path.resolve(REPO_DIR, process.env.HALVIK_E2E_OUTPUT ?? path.join(BUILD_DIR, 'test-output/e2e'));
export const SERVICE_SCRIPT = path.join(REPO_DIR, 'tools/incident-service/server.mjs');
export const DRIVER = 'WebKitWebDriver';
// The web view's data folder is named after the application identifier.
export const APP_IDENTIFIER = 'org.halvik.halvik';
// The environment switch that opens the program's web context to automation.
export const AUTOMATION_SWITCH = 'NUVRO_AUTOMATION';

export const DEMO_IDENTIFIER = 'demo@halvik.test';
export const DEMO_PASSWORD = 'halvik-demo';

function localServicePort() {
  const fromEnvironment = process.env.HALVIK_LOCAL_SERVICE_PORT;
  if (fromEnvironment) return Number(fromEnvironment);
  const text = readFileSync(path.join(REPO_DIR, 'tools/local-service.env'), 'utf8');
  const match = /^HALVIK_LOCAL_SERVICE_PORT=\$\{HALVIK_LOCAL_SERVICE_PORT:-(\d+)\}\s*$/m.exec(text);
  if (!match) throw new Error('tools/local-service.env names no HALVIK_LOCAL_SERVICE_PORT');
  return Number(match[1]);
}

// The page's service address is fixed when it is built, so the service must run on
// the port that the build names.
export const SERVICE_PORT = localServicePort();
export const SERVICE_BASE = `http://127.0.0.1:${SERVICE_PORT}`;

/** Throws, with what to do, unless the build holds a program built against the local service. */
export function checkBuild() {
  if (!existsSync(PROGRAM)) throw new Error(`no program at ${PROGRAM}; build first (tools/build)`);
  const cache = readFileSync(path.join(BUILD_DIR, 'CMakeCache.txt'), 'utf8');
  const base = /^HALVIK_SERVICE_BASE:[A-Z]+=(.*)$/m.exec(cache)?.[1]?.trim();
  if (base !== SERVICE_BASE) {
    throw new Error(`the page in ${BUILD_DIR} is built against ${base ?? 'an unknown service'}, not the local ` +
      `service ${SERVICE_BASE}; rebuild with tools/build`);
  }
}

/**
 * Why the journeys cannot run against this program, or null when they can: a program
 * that never reads the automation switch cannot be driven.
 */
export function automationMissing() {
  if (!existsSync(PROGRAM)) return null; // checkBuild reports it
  if (readFileSync(PROGRAM).includes(Buffer.from(AUTOMATION_SWITCH))) return null;
  return `${PROGRAM} does not offer automation (it never reads ${AUTOMATION_SWITCH}), so WebKitWebDriver cannot drive it`;
}

export function outputPath(name) {
  mkdirSync(OUTPUT_DIR, { recursive: true });
  return path.join(OUTPUT_DIR, name);
}
