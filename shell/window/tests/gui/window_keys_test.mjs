// The keys that the window layer adds to the engine, pressed as a user would under X:
// F5 and Ctrl+R reload the page; Ctrl+F opens the find bar, whose search goes to the
// page's matches (case-insensitive, Enter and Shift+Enter, wrapping around) and which
// Esc closes, giving the keys back to the page.
// Usage: node window_keys_test.mjs PROGRAM X_TEST_HELPER OUTPUT_DIR
import { execFileSync } from 'node:child_process'
import path from 'node:path'
import { currentView } from '../../../../e2e/lib/halvik.mjs'
import { waitFor } from '../../../../e2e/lib/wait.mjs'
import { programWindow, runDrivenTest, xdotool } from './driven_test.mjs'

const [program, helper, output] = process.argv.slice(2)

// Which of the words the page's selection (where the find controller goes) holds.
const SELECTED_WORD = `
  const words = [...document.querySelectorAll('#find-words span')]
  const selection = getSelection()
  if (selection.rangeCount === 0 || selection.toString().toLowerCase() !== 'kiwi') return null
  return words.findIndex(word => word.contains(selection.getRangeAt(0).startContainer))`

await runDrivenTest('window keys', output, async ({ start, check }) => {
  const run = await start({ program, logName: 'window-keys' })
  const { session } = run
  const view = () => currentView(session)
  await waitFor('the page to show its view', view)
  const window = programWindow(run.programPid())
  xdotool('windowfocus', '--sync', window)
  const press = (...keys) => xdotool('key', ...keys)

  for (const keys of [['F5'], ['ctrl+r']]) {
    await session.execute('window.reloadMarker = true; document.body.dataset.marker = "set"')
    press(...keys)
    const reloaded = await waitFor(`a reload by ${keys}`, () => session.execute(
      'return window.reloadMarker === undefined && document.body.dataset.marker === undefined')
      .catch(() => false)).catch(() => false)
    check(`${keys} reloads the page`, reloaded, true)
    await waitFor('the page to show its view again', view).catch(() => {})
    check(`the page is back on its view after ${keys}`, await view(), 'sign-in')
  }

  await session.execute(`
    const words = document.createElement('p')
    words.id = 'find-words'
    words.innerHTML = '<span>Kiwi</span> one, <span>KIWI</span> two, <span>kiwi</span> three'
    document.body.prepend(words)
    window.pageKeys = []
    document.addEventListener('keydown', event => window.pageKeys.push(event.key))`)
  const height = () => session.execute('return innerHeight')
  check('the find bar is closed at first', await height(), 700)

  press('ctrl+f')
  const opened = await waitFor('the find bar to open', async () => (await height()) < 700)
    .catch(() => false)
  check('Ctrl+F opens the find bar above the page', opened, true)
  await session.execute('window.pageKeys = []')
  xdotool('type', '--delay', '50', 'kiwi')
  const word = () => session.execute(SELECTED_WORD)
  const wentTo = async (index, what) => {
    const reached = await waitFor(`the match ${index}`, async () => (await word()) === index)
      .catch(() => false)
    check(what, reached ? index : await word(), index)
  }
  await wentTo(0, 'typing goes to the first match, whatever its case')
  press('Return')
  await wentTo(1, 'Enter goes to the next match')
  press('Return')
  await wentTo(2, 'Enter goes to the last match')
  press('Return')
  await wentTo(0, 'Enter after the last match wraps around to the first')
  press('shift+Return')
  await wentTo(2, 'Shift+Enter before the first match wraps around to the last')
  press('shift+Return')
  await wentTo(1, 'Shift+Enter goes to the previous match')
  check('the page saw none of the keys that went to the find bar',
    await session.execute('return window.pageKeys'), [])
  execFileSync(helper, ['screenshot', path.join(output, 'window-keys-find-bar.png')])

  press('Escape')
  const closed = await waitFor('the find bar to close', async () => (await height()) === 700)
    .catch(() => false)
  check('Esc closes the find bar', closed, true)
  const focused = await waitFor('the page to have the focus', () => session.execute('return document.hasFocus()'))
    .catch(() => false)
  check('Esc gives the focus back to the page', focused, true)
  press('x', 'ctrl+b')
  const keys = await waitFor('the keys to reach the page', async () => {
    const seen = await session.execute('return window.pageKeys')
    return seen.length >= 3 ? seen : null
  }).catch(() => session.execute('return window.pageKeys'))
  check('after Esc the keys go to the page unchanged', keys, ['x', 'Control', 'b'])

  // The page may still have the Ctrl press when Ctrl+F moves the focus to the bar; the
  // first key after Esc must reach the page all the same.
  const firstKeys = []
  for (let round = 0; round < 4; round++) {
    press('ctrl+f')
    await waitFor('the find bar to open', async () => (await height()) < 700).catch(() => {})
    press('Escape')
    await waitFor('the find bar to close', async () => (await height()) === 700).catch(() => {})
    await session.execute('window.pageKeys = []')
    press('y')
    firstKeys.push(await waitFor('the key to reach the page', () => session.execute(
      'return window.pageKeys[0] ?? null'), { timeoutMs: 2000 }).catch(() => null))
  }
  check('the first key after each Esc reaches the page', firstKeys, ['y', 'y', 'y', 'y'])
  await run.quit()
})
