// Calls that the route tests make from the page; each returns what it saw, in a
// form that survives the trip back as JSON.
;(function () {
  const internals = window.__NUVRO_INTERNALS__

  function summarize(value) {
    const bytesValid = (bytes) => bytes.every((byte, i) => byte === i % 251)
    if (value instanceof ArrayBuffer) {
      const bytes = Array.from(new Uint8Array(value))
      return { arrayBuffer: bytes.length, bytesValid: bytesValid(bytes) }
    }
    if (Array.isArray(value)) return { array: value.length, bytesValid: bytesValid(value) }
    if (value && typeof value.text === 'string') return { textLength: value.text.length }
    return value
  }

  async function settle(promise) {
    try {
      return { ok: summarize(await promise) }
    } catch (error) {
      return { error: String(error) }
    }
  }

  // Writes a call to the message channel by hand, as a document that has not given
  // up on the scheme route would.
  function postUnblocked(key, cmd) {
    return new Promise((resolve, reject) => {
      const callback = internals.transformCallback(resolve, true)
      const error = internals.transformCallback(reject, true)
      const message = { cmd, callback, error, options: {}, payload: {}, __NUVRO_INVOKE_KEY__: key }
      window.ipc.postMessage(JSON.stringify(message))
    })
  }

  window.probe = {
    async calls() {
      return {
        greet: await settle(internals.invoke('greet', { name: 'Ada' })),
        where: await settle(internals.invoke('where')),
        bytesPayload: await settle(internals.invoke('greet', new Uint8Array([1, 2, 3]))),
        big: await settle(internals.invoke('big')),
        bigBytes: await settle(internals.invoke('big_bytes')),
      }
    },
    // The headers that a call carries without options, and with headers of its own
    // in the options (two of them named like the call's own in another case).
    async headers() {
      return {
        plain: await settle(internals.invoke('headers')),
        withOptions: await settle(
          internals.invoke('headers', {}, {
            headers: { 'X-Extra': 'one', 'content-type': 'text/plain', 'NUVRO-CALLBACK': '1' },
          }),
        ),
      }
    },
    breakScheme: () => settle(internals.invoke('break_scheme')),
    // Milliseconds per call of `count` sequential round trips each: a bare fetch to a
    // scheme that answers at once, taken in turn with `greet` over the scheme route,
    // then again in turn with `greet` over the message channel (which leaves this
    // document on the channel). They alternate in runs of 400 calls, and each side
    // gives the median of its runs' means, so that a slower spell of the machine
    // weighs on both sides of a ratio alike. The page clock counts whole
    // milliseconds: a run of 400 calls puts its step at 2.5 us a call.
    async roundTrips(count) {
      const run = 400
      const runMean = async (roundTrip) => {
        const start = performance.now()
        for (let i = 0; i < run; i++) await roundTrip()
        return (performance.now() - start) / run
      }
      const median = (values) => {
        const sorted = [...values].sort((a, b) => a - b)
        return sorted[Math.floor(sorted.length / 2)]
      }
      const inTurn = async (first, second) => {
        await runMean(first)
        await runMean(second)
        const firstMeans = []
        const secondMeans = []
        for (let i = 0; i < Math.max(1, Math.round(count / run)); i++) {
          firstMeans.push(await runMean(first))
          secondMeans.push(await runMean(second))
        }
        return [median(firstMeans), median(secondMeans)]
      }
      const greet = () => internals.invoke('greet', { name: 'Ada' })
      const bare = () => fetch('bench://localhost/', { method: 'POST', body: '{}' }).then((response) => response.json())
      const [bareFetch, scheme] = await inTurn(bare, greet)
      await settle(internals.invoke('break_scheme'))
      const [bareFetchAgain, channel] = await inTurn(bare, greet)
      return { bareFetch, scheme, bareFetchAgain, channel }
    },
    // Milliseconds from start to answer of a `greet` call whose name is `megabytes`
    // MiB long, and of a small page fetch and a small `greet` that start right after
    // it, while its body is on the way.
    async duringLargeBody(megabytes) {
      const name = 'x'.repeat(megabytes * 1024 * 1024)
      let largeAnswer
      const timed = (call) => {
        const start = performance.now()
        return call().then(() => performance.now() - start)
      }
      const large = timed(() =>
        internals.invoke('greet', { name }).then((answer) => (largeAnswer = { textLength: answer.length })),
      )
      const page = timed(() => fetch('seen.js').then((response) => response.text()))
      const greet = timed(() => internals.invoke('greet', { name: 'Ada' }))
      return { large: await large, page: await page, greet: await greet, largeAnswer }
    },
    // Presses each element (by id) with the given button and click count; whether
    // the drag-region script took the press (cancelled it).
    press(presses) {
      return presses.map(([id, button, detail]) => {
        const press = new MouseEvent('mousedown', { button, detail, bubbles: true, cancelable: true, composed: true })
        return { id, button, detail, taken: !document.getElementById(id).dispatchEvent(press) }
      })
    },
    async unblockedLargeAnswers(key) {
      return {
        big: await settle(postUnblocked(key, 'big')),
        bigBytes: await settle(postUnblocked(key, 'big_bytes')),
      }
    },
  }
})()
