// The page half of the bridge. The shell replaces the four placeholders when it
// renders this script once per run.
(function () {
  const processIpcMessage = __RAW_process_ipc_message_fn__
  const osName = __TEMPLATE_os_name__
  const fetchChannelDataCommand = __TEMPLATE_fetch_channel_data_command__
  const invokeKey = __TEMPLATE_invoke_key__

  Object.defineProperty(window.__NUVRO_INTERNALS__ ?? {}, 'ipc', {
    value: { processIpcMessage, osName, fetchChannelDataCommand, invokeKey },
  })
})()
