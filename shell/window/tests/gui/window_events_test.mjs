// The window layer's reports under X, through a test program that writes each window event
// to a file: size and position at start, file drags (which the page never sees), the close
// request and the window's end.
// Usage: node window_events_test.mjs EVENTS_PROGRAM DRAG_SOURCE X_TEST_HELPER OUTPUT_DIR
import { execFileSync, spawn } from 'node:child_process'
import fs from 'node:fs'
import path from 'node:path'
import { setTimeout as sleep } from 'node:timers/promises'
import { programWindow, runDrivenTest, xdotool } from './driven_test.mjs'

const [eventsProgram, dragSourceProgram, helper, output] = process.argv.slice(2)

// Moves the pointer in small steps, as a hand would, so every window sees the motion.
async function glide(from, to) {
  for (let step = 1; step <= 12; step++) {
    const x = Math.round(from[0] + ((to[0] - from[0]) * step) / 12)
    const y = Math.round(from[1] + ((to[1] - from[1]) * step) / 12)
    xdotool('mousemove', String(x), String(y))
    await sleep(60)
  }
}

const source = [1160, 200]
const target = [500, 350]
const elsewhere = [480, 330]

await runDrivenTest('window events', output, async ({ scratch, scope, start, check }) => {
  const eventsFile = path.join(scratch, 'events.jsonl')
  const dropped = path.join(scratch, 'report "draft".txt')
  fs.writeFileSync(dropped, 'x')
  const events = () => {
    if (!fs.existsSync(eventsFile)) return []
    return fs.readFileSync(eventsFile, 'utf8').trim().split('\n').filter(Boolean).map(line => JSON.parse(line))
  }

  const run = await start({ program: eventsProgram, args: [eventsFile], logName: 'window-events' })
  const { session } = run
  await session.execute(`
    window.pageDragEvents = []
    for (const type of ['dragenter', 'dragover', 'dragleave', 'drop'])
      document.addEventListener(type, event => window.pageDragEvents.push(type), true)`)

  const begin = events()
  check('first report is the client size', begin.find(e => e.event === 'nuvro://resize')?.payload,
    { height: 700, width: 1000 })
  check('the position is reported', begin.some(e => e.event === 'nuvro://move'), true)

  const dragSource = spawn(dragSourceProgram, [dropped], { stdio: 'inherit' })
  scope.defer(() => dragSource.kill('SIGKILL'))
  const sourceShown = () => {
    try { return xdotool('search', '--onlyvisible', '--name', '^Drag source$') !== '' } catch { return false }
  }
  for (let i = 0; i < 50 && !sourceShown(); i++) await sleep(100)
  await sleep(300)

  const before = events().length
  // A drag that comes in and goes back out without dropping.
  xdotool('mousemove', ...source.map(String))
  await sleep(200)
  xdotool('mousedown', '1')
  await glide(source, target)
  await glide(target, source)
  xdotool('mouseup', '1')
  await sleep(500)
  // A drag that ends in a drop on the page.
  await glide([1160, 250], source)
  xdotool('mousedown', '1')
  await glide(source, target)
  await glide(target, elsewhere)
  xdotool('mouseup', '1')
  await sleep(1000)

  const drags = events().slice(before).filter(e => e.event.startsWith('nuvro://drag'))
  const compact = drags.map(e => e.event.replace('nuvro://', '')).filter((name, i, all) =>
    name !== 'drag-over' || all[i - 1] !== 'drag-over')
  check('drag reports in order', compact,
    ['drag-enter', 'drag-over', 'drag-leave', 'drag-enter', 'drag-over', 'drag-drop'])
  const drop = drags.find(e => e.event === 'nuvro://drag-drop')
  check('the drop carries the path', drop?.payload.paths, [dropped])
  check('the drop carries the position', drop?.payload.position, { x: elsewhere[0], y: elsewhere[1] })
  check('the page saw no drag or drop event',
    await session.execute('return window.pageDragEvents'), [])

  execFileSync(helper, ['close', programWindow(run.programPid())])
  await sleep(1500)
  const end = events().map(e => e.event).filter(name => name === 'nuvro://close-requested' ||
    name === 'nuvro://destroyed')
  check('closing reports the request, then the end', end,
    ['nuvro://close-requested', 'nuvro://destroyed'])
  check('the program ended with its window', run.programPid(), null)
  await run.quit()
})
