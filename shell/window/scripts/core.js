// The core of the page half: the pattern, the bridge protocol, `invoke` with its
// callback table, and the glue that runs event listeners.
;(function () {
  const internals = window.__NUVRO_INTERNALS__
  const privateOrigin = __TEMPLATE_private_origin__
  const assetScheme = __TEMPLATE_asset_scheme__

  function define(target, name, value) {
    Object.defineProperty(target, name, { value })
  }

  // Pattern: the page runs in the web view's own document, with no isolation frame.
  function deepFreeze(object) {
    for (const value of Object.values(object)) {
      if (typeof value === 'object' && value !== null) deepFreeze(value)
    }
    return Object.freeze(object)
  }
  define(internals, '__NUVRO_PATTERN__', deepFreeze({ pattern: 'brownfield' }))

  // Protocol: with no isolation frame every message goes straight to the bridge.
  define(internals, 'ipc', (message) => internals.postMessage(message))

  // Core.
  const callbacks = new Map()

  function transformCallback(callback, once = false) {
    const id = window.crypto.getRandomValues(new Uint32Array(1))[0]
    callbacks.set(id, (data) => {
      if (once) unregisterCallback(id)
      return callback && callback(data)
    })
    return id
  }

  function unregisterCallback(id) {
    callbacks.delete(id)
  }

  function runCallback(id, data) {
    const callback = callbacks.get(id)
    if (callback) {
      callback(data)
    } else {
      console.warn(
        `[nuvro] No callback is registered under ${id}. This happens when the page was reloaded while native code was still working on a call.`,
      )
    }
  }

  // Sends that arrive before the protocol exists wait for it.
  const waitingSends = []
  function sendWhenReady(send) {
    if (internals.ipc) {
      send()
      return
    }
    waitingSends.push(send)
    if (waitingSends.length > 1) return
    const timer = setInterval(() => {
      if (!internals.ipc) return
      clearInterval(timer)
      for (const waiting of waitingSends.splice(0)) waiting()
    }, 50)
  }

  function invoke(cmd, payload = {}, options) {
    return new Promise((resolve, reject) => {
      const callback = transformCallback((data) => {
        resolve(data)
        unregisterCallback(error)
      }, true)
      const error = transformCallback((data) => {
        reject(data)
        unregisterCallback(callback)
      }, true)
      sendWhenReady(() => internals.ipc({ cmd, callback, error, payload, options }))
    })
  }

  // The URL under which a registered scheme serves the path: the private origin
  // with the scheme's name in the asset scheme's place.
  function convertFileSrc(filePath, protocol) {
    return `${privateOrigin.replace(assetScheme, protocol)}/${encodeURIComponent(filePath)}`
  }

  define(internals, 'callbacks', callbacks)
  define(internals, 'transformCallback', transformCallback)
  define(internals, 'unregisterCallback', unregisterCallback)
  define(internals, 'runCallback', runCallback)
  define(internals, 'invoke', invoke)
  define(internals, 'convertFileSrc', convertFileSrc)

  // Events: runs the listeners that page script registered for an event, by number.
  define(window, '__internal_unstable_listeners_function_id__', (event, ids) => {
    const listeners = (window.__internal_unstable_listeners_object_id__ || {})[event.event] || {}
    for (const id of ids) {
      const listener = listeners[id]
      if (listener) {
        event.id = id
        internals.runCallback(listener.handlerId, event)
      }
    }
  })
})()
