function processIpcMessage(message) {
  // A plain array goes as JSON, not as raw bytes: as a request body the platform would
  // turn it into the text of its elements joined by commas.
  if (message instanceof ArrayBuffer || ArrayBuffer.isView(message)) {
    return { contentType: 'application/octet-stream', data: message }
  }
  const data = JSON.stringify(message, (_key, value) => {
    if (value instanceof Map) {
      return Object.fromEntries(value.entries())
    }
    if (value instanceof Uint8Array) {
      return Array.from(value)
    }
    if (value instanceof ArrayBuffer) {
      return Array.from(new Uint8Array(value))
    }
    if (typeof value === 'object' && value !== null && '__NUVRO_TO_IPC_KEY__' in value) {
      return value['__NUVRO_TO_IPC_KEY__']()
    }
    return value
  })
  return { contentType: 'application/json', data }
}
