// What the injected scripts had defined when this document's first own script ran.
window.seen = {
  isNuvro: window.isNuvro,
  windowLabel: window.__NUVRO_INTERNALS__?.metadata?.currentWindow?.label,
  webviewLabel: window.__NUVRO_INTERNALS__?.metadata?.currentWebview?.label,
  sep: window.__NUVRO_INTERNALS__?.plugins?.path?.sep,
  delimiter: window.__NUVRO_INTERNALS__?.plugins?.path?.delimiter,
  writer: typeof window.ipc?.postMessage,
  postFunctionLeft: '__NUVRO_IPC_POST__' in window,
  invoke: typeof window.__NUVRO_INTERNALS__?.invoke,
}
Object.assign(window.seen, {
  pattern: window.__NUVRO_INTERNALS__?.__NUVRO_PATTERN__?.pattern,
  listenersFunction: typeof window.__internal_unstable_listeners_function_id__,
  eventPlugin: typeof window.__NUVRO_EVENT_PLUGIN_INTERNALS__?.unregisterListener,
})
