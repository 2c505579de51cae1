// Records one listener in the page's listener table (event name, then listener
// number, to its callback's number), making the table and the event's entry when
// they are missing. The event plug-in fills in the event name and both numbers as
// JSON literals for each new listener. Own-property checks and defineProperty: an
// event may be named "__proto__".
;(function () {
  const has = Object.prototype.hasOwnProperty
  const name = '__internal_unstable_listeners_object_id__'
  if (!has.call(window, name)) window[name] = Object.create(null)
  const listeners = window[name]
  const event = __TEMPLATE_event__
  if (!has.call(listeners, event)) {
    Object.defineProperty(listeners, event, {
      value: Object.create(null),
      enumerable: true,
      writable: true,
      configurable: true,
    })
  }
  listeners[event][__TEMPLATE_listener_id__] = { handlerId: __TEMPLATE_handler_id__ }
})()
