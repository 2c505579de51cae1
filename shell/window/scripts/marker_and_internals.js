Object.defineProperty(window, 'isNuvro', { value: true })
if (!Object.prototype.hasOwnProperty.call(window, '__NUVRO_INTERNALS__')) {
  Object.defineProperty(window, '__NUVRO_INTERNALS__', { value: { plugins: {} } })
}
