// The message channel's writer. The shell's web-process extension gives each
// document a posting function that tags every text with that document's URL; it is
// taken into this closure and removed from the page's reach.
;(function () {
  const post = window.__NUVRO_IPC_POST__
  delete window.__NUVRO_IPC_POST__
  Object.defineProperty(window, 'ipc', { value: Object.freeze({ postMessage: (s) => post(s) }) })
})()
