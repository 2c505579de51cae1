// A minimal WebDriver client for driving the real program through WebKitWebDriver.
import { spawn } from 'node:child_process'
import fs from 'node:fs'
import net from 'node:net'

export async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer()
    server.unref()
    server.on('error', reject)
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address()
      server.close(() => resolve(port))
    })
  })
}

export function sleep(ms) {
  return new Promise(resolve => setTimeout(resolve, ms))
}

// Starts WebKitWebDriver on a free loopback port and waits until it answers.
export async function startDriver(env) {
  const port = await freePort()
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    env,
    stdio: ['ignore', 'inherit', 'inherit'],
  })
  const base = `http://127.0.0.1:${port}`
  for (let i = 0; i < 100; i++) {
    try {
      const res = await fetch(`${base}/status`)
      if (res.ok) return { driver, base }
    } catch {}
    await sleep(100)
  }
  driver.kill()
  throw new Error('WebKitWebDriver did not start')
}

// The processes whose parent is `pid`.
export function childrenOf(pid) {
  const children = []
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8')
      if (Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === pid) children.push(Number(entry))
    } catch {}
  }
  return children
}

// Ends the driver and every process it started (the program), so none outlives the test.
export function stopDriver(driver) {
  for (const child of childrenOf(driver.pid)) {
    try { process.kill(child, 'SIGKILL') } catch {}
  }
  driver.kill('SIGKILL')
}

export async function request(base, method, path, body) {
  const res = await fetch(base + path, {
    method,
    headers: { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  })
  const answer = await res.json()
  if (!res.ok) throw new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`)
  return answer.value
}

export async function newSession(base, binary, args = []) {
  const value = await request(base, 'POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args } } },
  })
  return value.sessionId
}

export function runScript(base, session, script, args = []) {
  return request(base, 'POST', `/session/${session}/execute/sync`, { script, args })
}

export function runAsyncScript(base, session, script, args = []) {
  return request(base, 'POST', `/session/${session}/execute/async`, { script, args })
}
