// The event plug-in's page half. Forgets a listener's callback and leaves its entry
// in the listener table; own-property checks, as an event may be named "__proto__".
Object.defineProperty(window, '__NUVRO_EVENT_PLUGIN_INTERNALS__', {
  value: Object.freeze({
    unregisterListener(event, eventId) {
      const has = Object.prototype.hasOwnProperty
      const listeners = window.__internal_unstable_listeners_object_id__
      if (!listeners || !has.call(listeners, event) || !has.call(listeners[event], eventId)) return
      window.__NUVRO_INTERNALS__.unregisterCallback(listeners[event][eventId].handlerId)
    },
  }),
})
