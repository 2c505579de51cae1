// The page half of the bridge: carries each call over the `ipc` scheme, or over the
// message channel once the scheme has failed in this document. The shell fills in
// the four placeholders once per run.
;(function () {
  const processIpcMessage = __RAW_process_ipc_message_fn__
  // The route depends on neither of these here: this engine takes request bodies on
  // custom schemes on every platform, for every command.
  const osName = __TEMPLATE_os_name__
  const fetchChannelDataCommand = __TEMPLATE_fetch_channel_data_command__
  // Lives only in this closure: no page object holds it and no installed function's
  // text shows it.
  const __NUVRO_INVOKE_KEY__ = __TEMPLATE_invoke_key__
  const internals = window.__NUVRO_INTERNALS__
  const channel = window.ipc
  let customProtocolIpcFailed = false

  function readBody(response) {
    switch ((response.headers.get('content-type') || '').split(',')[0]) {
      case 'application/json':
        return response.json()
      case 'text/plain':
        return response.text()
      default:
        return response.arrayBuffer()
    }
  }

  function sendOverScheme(message) {
    const { cmd, callback, error, payload, options } = message
    const { contentType, data } = processIpcMessage(payload)
    const headers = new Headers((options && options.headers) || {})
    headers.set('Content-Type', contentType)
    headers.set('Nuvro-Callback', callback)
    headers.set('Nuvro-Error', error)
    headers.set('Nuvro-Invoke-Key', __NUVRO_INVOKE_KEY__)
    fetch(internals.convertFileSrc(cmd, 'ipc'), { method: 'POST', body: data, headers })
      .then((response) => {
        const callbackId = response.headers.get('Nuvro-Response') === 'ok' ? callback : error
        return readBody(response).then((body) => [callbackId, body])
      })
      .then(
        ([callbackId, body]) => internals.runCallback(callbackId, body),
        (e) => {
          console.warn(
            'The ipc custom protocol failed; this document uses the message channel from now on.',
            e,
          )
          customProtocolIpcFailed = true
          sendIpcMessage(message)
        },
      )
  }

  function sendOverChannel(message) {
    const { cmd, callback, error, payload, options } = message
    const { data } = processIpcMessage({
      cmd,
      callback,
      error,
      options: { ...options, customProtocolIpcBlocked: customProtocolIpcFailed },
      payload,
      __NUVRO_INVOKE_KEY__,
    })
    channel.postMessage(data)
  }

  function sendIpcMessage(message) {
    if (customProtocolIpcFailed) {
      sendOverChannel(message)
    } else {
      sendOverScheme(message)
    }
  }

  Object.defineProperty(internals, 'postMessage', { value: sendIpcMessage })
})()
