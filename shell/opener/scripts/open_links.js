'use strict'
// Hands clicks on outside links (a new-window target, or Ctrl or Shift held) to
// the opener, so they open in the user's own browser, mail or phone program
// instead of in this web view.
window.addEventListener('click', function (event) {
  if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return
  const link = event.composedPath().find((entry) => entry instanceof Node && entry.nodeName.toUpperCase() === 'A')
  if (!link || !link.href) return
  const base = link.hasAttribute('target') ? null : link.ownerDocument.querySelector('base[target]')
  const target = base ? base.getAttribute('target') : link.getAttribute('target')
  if (target !== '_blank' && !event.ctrlKey && !event.shiftKey) return
  const url = new URL(link.href)
  if (!['http:', 'https:', 'mailto:', 'tel:'].includes(url.protocol)) return
  event.preventDefault()
  window.__NUVRO_INTERNALS__.invoke('plugin:opener|open_url', { url })
})
