// Drives the real program through WebKitWebDriver with the automation switch on: proves
// the switch works and checks, in the page, what the window layer promises.
// Usage: node automation_test.mjs PROGRAM OUTPUT_DIR
import { execFileSync } from 'node:child_process'
import fs from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import {
  childrenOf,
  newSession,
  request,
  runAsyncScript,
  runScript,
  sleep,
  startDriver,
  stopDriver,
} from './webdriver_client.mjs'

const [program, output] = process.argv.slice(2)
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'nuvro-automation-'))
const env = {
  ...process.env,
  NUVRO_AUTOMATION: 'true',
  HOME: path.join(scratch, 'home'),
  XDG_DATA_HOME: path.join(scratch, 'data'),
}
let driver

function cleanup() {
  if (driver) stopDriver(driver)
  fs.rmSync(scratch, { recursive: true, force: true })
}

const guard = setTimeout(() => {
  console.error('FAIL: the test ran out of time')
  cleanup()
  process.exit(1)
}, 100_000)

let failures = 0
function check(name, actual, expected) {
  const ok = JSON.stringify(actual) === JSON.stringify(expected)
  if (!ok) failures++
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}: ${JSON.stringify(actual)}${ok ? '' : ` (expected ${JSON.stringify(expected)})`}`)
}

function xdotool(...args) {
  return execFileSync('xdotool', args, { encoding: 'utf8' }).trim()
}

async function endSession(base, session) {
  // The driver ends the program right after this.
  await request(base, 'DELETE', `/session/${session}`).catch(() => {})
}

try {
  const started = await startDriver(env)
  driver = started.driver
  const { base } = started

  // First run.
  let session = await newSession(base, program)
  check('page address', await request(base, 'GET', `/session/${session}/url`),
    'nuvro://localhost/')
  check('client area', await runScript(base, session, 'return [innerWidth, innerHeight]'), [1000, 700])
  check('window.open returns null',
    await runScript(base, session, "return window.open('https://example.org')"), null)
  check('injected marker and metadata', await runScript(base, session,
    'return [window.isNuvro, window.__NUVRO_INTERNALS__.metadata.currentWindow.label, ' +
    'window.__NUVRO_INTERNALS__.metadata.currentWebview.label, typeof window.ipc.postMessage]'),
    [true, 'main', 'main', 'function'])
  check('a frame runs the scripts before its own', await runAsyncScript(base, session, `
    const done = arguments[arguments.length - 1]
    const frame = document.createElement('iframe')
    frame.srcdoc = '<script>parent.seenByFrame = [window.isNuvro === true, ' +
      'window.__NUVRO_INTERNALS__.metadata.currentWindow.label]<' + '/script>'
    frame.onload = () => done(window.seenByFrame)
    document.body.append(frame)`), [true, 'main'])
  check('a position request is not refused by a prompt', await runAsyncScript(base, session, `
    const done = arguments[arguments.length - 1]
    navigator.geolocation.getCurrentPosition(() => done('position'),
      error => done(error.code === error.PERMISSION_DENIED ? 'denied' : 'unavailable'),
      { timeout: 5000 })`).then(answer => answer !== 'denied'), true)

  // Zoom by keys and wheel does nothing.
  const window = xdotool('search', '--onlyvisible', '--pid', String(childrenOf(driver.pid)[0]), '--name', '^Halvik$').split('\n')[0]
  xdotool('windowfocus', window)
  xdotool('mousemove', '--window', window, '500', '350')
  xdotool('key', 'ctrl+plus', 'ctrl+equal', 'ctrl+minus', 'ctrl+plus')
  xdotool('keydown', 'ctrl', 'click', '4', 'click', '4', 'keyup', 'ctrl')
  await sleep(500)
  check('no zoom by keys or wheel', await runScript(base, session,
    'return [innerWidth, visualViewport.scale]'), [1000, 1])

  const shot = await request(base, 'GET', `/session/${session}/screenshot`)
  fs.mkdirSync(output, { recursive: true })
  fs.writeFileSync(path.join(output, 'automation-page.png'), Buffer.from(shot, 'base64'))

  await runScript(base, session, "localStorage.setItem('halvik.accessToken', 'kept-token')")
  // Local storage reaches the disk within about half a second.
  await sleep(1500)
  await endSession(base, session)
  await sleep(500)

  // Second run: the profile in the data folder still holds the token.
  session = await newSession(base, program)
  check('local storage survives a restart', await runScript(base, session,
    "return localStorage.getItem('halvik.accessToken')"), 'kept-token')

  // The page's own close takes the web view away and leaves the window open.
  await runScript(base, session, 'setTimeout(() => window.close(), 100)')
  await sleep(1500)
  check('program still running after window.close()', childrenOf(driver.pid).length > 0, true)
  check('window still open after window.close()',
    xdotool('search', '--onlyvisible', '--pid', String(childrenOf(driver.pid)[0]), '--name', '^Halvik$') !== '', true)
  await endSession(base, session)
} catch (error) {
  failures++
  console.error('FAIL:', error.message)
} finally {
  clearTimeout(guard)
  cleanup()
}
console.log(failures === 0 ? 'automation: passed' : `automation: ${failures} failed`)
process.exit(failures === 0 ? 0 : 1)
