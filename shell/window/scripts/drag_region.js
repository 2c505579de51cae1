// A press on an element marked with `data-nuvro-drag-region` drags the window, a
// double press toggles its maximised state. Clickable elements keep their presses.
const clickableTags = new Set(['A', 'BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'LABEL', 'SUMMARY'])
const clickableRoles = new Set(['button', 'link', 'menuitem', 'tab', 'checkbox', 'radio', 'switch', 'option'])

function isClickable(element) {
  return (
    clickableTags.has(element.nodeName.toUpperCase()) ||
    element.isContentEditable ||
    (element.tabIndex !== undefined && element.tabIndex !== -1) ||
    clickableRoles.has(element.getAttribute('role'))
  )
}

// Whether the press starts a drag, deciding at the first element on its path that
// says so.
function pressDrags(path) {
  const pressed = path[0]
  for (const node of path) {
    if (!(node instanceof Element)) continue
    const region = node.getAttribute('data-nuvro-drag-region')
    if (region === 'false') return false
    if (region === 'deep') return true
    if (region === '' || region === 'true') return node === pressed
    if (region === null && isClickable(node)) return false
  }
  return false
}

document.addEventListener('mousedown', (event) => {
  if (event.button !== 0 || (event.detail !== 1 && event.detail !== 2)) return
  if (!pressDrags(event.composedPath())) return
  event.preventDefault()
  window.__NUVRO_INTERNALS__.invoke(
    event.detail === 1 ? 'plugin:window|start_dragging' : 'plugin:window|internal_toggle_maximize',
  )
})
