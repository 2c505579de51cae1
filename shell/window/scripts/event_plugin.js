Object.defineProperty(window, '__NUVRO_EVENT_PLUGIN_INTERNALS__', {
  value: Object.freeze({
    // Forgets the listener's callback; its entry in the listener table stays.
    unregisterListener(event, eventId) {
      const listeners = (window.__internal_unstable_listeners_object_id__ || {})[event] || {}
      const listener = listeners[eventId]
      if (listener) window.__NUVRO_INTERNALS__.unregisterCallback(listener.handlerId)
    },
  }),
})
