// Shared by the GUI tests that drive a program through WebKitWebDriver with the e2e
// suite's launcher: checks that go on after a failure, a time limit, and the end of
// everything the test started, also when it fails or runs out of time.
import { execFileSync } from 'node:child_process'
import fs from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import { CleanupScope } from '../../../../e2e/lib/cleanup.mjs'
import { launchProgram } from '../../../../e2e/lib/program.mjs'

// Leaves the clean-up time to end the launches within ctest's limit for the test.
const TIME_LIMIT_MS = 60_000

export function xdotool(...args) {
  return execFileSync('xdotool', args, { encoding: 'utf8' }).trim()
}

// The first visible window titled "Halvik" of the process `pid`; fails when there is none.
export function programWindow(pid) {
  if (pid === null) throw new Error('the program is not running')
  return xdotool('search', '--all', '--onlyvisible', '--pid', String(pid), '--name', '^Halvik$').split('\n')[0]
}

// Runs `body({ scratch, scope, start, check })` as the whole test, then ends the process
// with its outcome. `scratch` is a private folder; `start({ program, args, logName })`
// launches the program under the driver with its home and data folder in `scratch` and
// its log (with the driver's) in `output`; what the body defers to `scope` runs at the end.
export async function runDrivenTest(name, output, body) {
  const scope = new CleanupScope()
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'nuvro-gui-test-'))
  scope.defer(() => fs.rmSync(scratch, { recursive: true, force: true }))
  let failures = 0

  function check(what, actual, expected) {
    const ok = JSON.stringify(actual) === JSON.stringify(expected)
    if (!ok) failures++
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}: ${JSON.stringify(actual)}${ok ? '' : ` (expected ${JSON.stringify(expected)})`}`)
  }

  function start({ program, args = [], logName }) {
    return launchProgram(scope, {
      program,
      args,
      dataHome: path.join(scratch, 'data'),
      logFile: path.join(output, `${logName}.log`),
      environment: { HOME: path.join(scratch, 'home') },
    })
  }

  // One closing for both ends of the test (the body's and the time limit's), so neither
  // exits while the other is still ending processes.
  let closing = null
  function close() {
    closing ??= scope.close().catch(error => {
      failures++
      console.error('FAIL: ending what the test started:', error.message)
    })
    return closing
  }

  const guard = setTimeout(async () => {
    console.error('FAIL: the test ran out of time')
    failures++
    await close()
    process.exit(1)
  }, TIME_LIMIT_MS)

  try {
    await body({ scratch, scope, start, check })
  } catch (error) {
    failures++
    console.error('FAIL:', error.message)
  } finally {
    clearTimeout(guard)
    await close()
  }
  console.log(failures === 0 ? `${name}: passed` : `${name}: ${failures} failed`)
  process.exit(failures === 0 ? 0 : 1)
}
