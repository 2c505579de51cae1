// The marker that tells page script it runs in the shell, and the object that the
// other injected scripts hang their members on.
Object.defineProperty(window, 'isNuvro', { value: true })
if (!window.__NUVRO_INTERNALS__) {
  Object.defineProperty(window, '__NUVRO_INTERNALS__', { value: { plugins: {} } })
}
