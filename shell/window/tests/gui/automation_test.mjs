// Drives the real program through WebKitWebDriver with the automation switch on: proves
// the switch works and checks, in the page, what the window layer promises.
// Usage: node automation_test.mjs PROGRAM X_TEST_HELPER OUTPUT_DIR
import { execFileSync } from 'node:child_process'
import fs from 'node:fs'
import path from 'node:path'
import { setTimeout as sleep } from 'node:timers/promises'
import { programWindow, runDrivenTest, xdotool } from './driven_test.mjs'

const [program, helper, output] = process.argv.slice(2)

await runDrivenTest('automation', output, async ({ start, check }) => {
  // First run.
  const first = await start({ program, logName: 'automation-1' })
  let session = first.session
  check('page address', await session.url(), 'nuvro://localhost/')
  check('client area', await session.execute('return [innerWidth, innerHeight]'), [1000, 700])
  check('window.open returns null',
    await session.execute("return window.open('https://example.org')"), null)
  check('injected marker and metadata', await session.execute(
    'return [window.isNuvro, window.__NUVRO_INTERNALS__.metadata.currentWindow.label, ' +
    'window.__NUVRO_INTERNALS__.metadata.currentWebview.label, typeof window.ipc.postMessage]'),
    [true, 'main', 'main', 'function'])
  check('a frame runs the scripts before its own', await session.executeAsync(`
    const done = arguments[arguments.length - 1]
    const frame = document.createElement('iframe')
    frame.srcdoc = '<script>parent.seenByFrame = [window.isNuvro === true, ' +
      'window.__NUVRO_INTERNALS__.metadata.currentWindow.label]<' + '/script>'
    frame.onload = () => done(window.seenByFrame)
    document.body.append(frame)`), [true, 'main'])
  check('a position request is not refused by a prompt', await session.executeAsync(`
    const done = arguments[arguments.length - 1]
    navigator.geolocation.getCurrentPosition(() => done('position'),
      error => done(error.code === error.PERMISSION_DENIED ? 'denied' : 'unavailable'),
      { timeout: 5000 })`).then(answer => answer !== 'denied'), true)

  // Zoom by keys and wheel does nothing.
  const window = programWindow(first.programPid())
  xdotool('windowfocus', window)
  xdotool('mousemove', '--window', window, '500', '350')
  xdotool('key', 'ctrl+plus', 'ctrl+equal', 'ctrl+minus', 'ctrl+plus')
  xdotool('keydown', 'ctrl', 'click', '4', 'click', '4', 'keyup', 'ctrl')
  await sleep(500)
  check('no zoom by keys or wheel', await session.execute(
    'return [innerWidth, visualViewport.scale]'), [1000, 1])

  fs.mkdirSync(output, { recursive: true })
  // Read from the X server: the engine's own snapshot needs its accelerated compositing.
  execFileSync(helper, ['screenshot', path.join(output, 'automation-page.png'), window])

  await session.execute("localStorage.setItem('halvik.accessToken', 'kept-token')")
  // Local storage reaches the disk within about half a second.
  await sleep(1500)
  // Ends the session, then waits for the engine to finish its writes and end.
  await first.quit()

  // Second run: the profile in the data folder still holds the token.
  const second = await start({ program, logName: 'automation-2' })
  session = second.session
  check('local storage survives a restart', await session.execute(
    "return localStorage.getItem('halvik.accessToken')"), 'kept-token')

  // The page's own close takes the web view away and leaves the window open.
  await session.execute('setTimeout(() => window.close(), 100)')
  await sleep(1500)
  check('program still running after window.close()', second.programPid() !== null, true)
  check('window still open after window.close()', programWindow(second.programPid()) !== '', true)
  await second.quit({ outlivesSession: true })
})
