function processIpcMessage(message) {
  return { contentType: 'application/json', data: JSON.stringify(message) }
}
