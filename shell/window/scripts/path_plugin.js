// The path plug-in's page half: this platform's path separator and list delimiter,
// filled in by the window layer.
Object.defineProperty(window.__NUVRO_INTERNALS__.plugins, 'path', {
  value: Object.freeze({ sep: __TEMPLATE_sep__, delimiter: __TEMPLATE_delimiter__ }),
})
