// Plain W3C WebDriver over HTTP: the only module that knows the wire protocol.

const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';
const COMMAND_TIMEOUT_MS = 30_000;

export class WebDriverError extends Error {
  constructor(command, status, error, message) {
    super(`${command}: ${error ?? `HTTP ${status}`}${message ? `: ${message}` : ''}`);
    this.name = 'WebDriverError';
    this.status = status;
    this.error = error;
  }
}

/** An element as a script argument for `execute`. */
export function elementArgument(element) {
  return { [ELEMENT_KEY]: element };
}

/** The element in a script's result, e.g. one found by `return document.querySelector(...)`. */
export function elementResult(value) {
  return value && typeof value === 'object' ? (value[ELEMENT_KEY] ?? null) : null;
}

async function call(base, method, path, body, timeoutMs = COMMAND_TIMEOUT_MS) {
  const command = `${method} ${path}`;
  let response;
  try {
    response = await fetch(`${base}${path}`, {
      method,
      headers: body === undefined ? {} : { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeoutMs),
    });
  } catch (failure) {
    throw new Error(`${command} got no answer from the driver: ${failure.message}`, { cause: failure });
  }
  const text = await response.text();
  let reply;
  try {
    reply = JSON.parse(text);
  } catch {
    throw new WebDriverError(command, response.status, null, `answer is not JSON: ${text.slice(0, 200)}`);
  }
  const value = reply?.value;
  if (!response.ok || (value && typeof value === 'object' && typeof value.error === 'string')) {
    throw new WebDriverError(command, response.status, value?.error, value?.message);
  }
  return value;
}

/** Whether the driver at `base` answers its status call and is ready for a session. */
export async function driverReady(base) {
  try {
    const value = await call(base, 'GET', '/status', undefined, 2_000);
    return value?.ready === true;
  } catch {
    return false;
  }
}

/** Opens a session; the driver starts the browser program named in the capabilities. */
export async function newSession(base, capabilities, { timeoutMs = COMMAND_TIMEOUT_MS } = {}) {
  const value = await call(base, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } }, timeoutMs);
  return new Session(base, value.sessionId, value.capabilities);
}

/** One WebDriver session. Elements are handled as their reference strings. */
export class Session {
  constructor(base, id, capabilities) {
    this.base = base;
    this.id = id;
    this.capabilities = capabilities;
  }

  #call(method, path, body) {
    return call(this.base, method, `/session/${this.id}${path}`, body);
  }

  /** The address of the document that the session shows. */
  url() {
    return this.#call('GET', '/url');
  }

  /** Goes back in the session's history, as the browser's Back button would. */
  back() {
    return this.#call('POST', '/back', {});
  }

  /** Runs `script` (a function body) in the page and yields its return value. */
  execute(script, ...args) {
    return this.#call('POST', '/execute/sync', { script, args });
  }

  /** Runs `script` with a callback as its last argument and yields what it passes on. */
  executeAsync(script, ...args) {
    return this.#call('POST', '/execute/async', { script, args });
  }

  /** The first element matching `selector`, or null. */
  async find(selector) {
    const found = await this.findAll(selector);
    return found[0] ?? null;
  }

  async findAll(selector) {
    const value = await this.#call('POST', '/elements', { using: 'css selector', value: selector });
    return value.map((reference) => reference[ELEMENT_KEY]);
  }

  async findWithin(element, selector) {
    const value = await this.#call('POST', `/element/${element}/elements`, { using: 'css selector', value: selector });
    return value.map((reference) => reference[ELEMENT_KEY]);
  }

  click(element) {
    return this.#call('POST', `/element/${element}/click`, {});
  }

  /** Types `text` into the element as key presses; "\uE007" is Enter. */
  type(element, text) {
    return this.#call('POST', `/element/${element}/value`, { text });
  }

  clear(element) {
    return this.#call('POST', `/element/${element}/clear`, {});
  }

  /** The element's rendered text, as a user reads it. */
  text(element) {
    return this.#call('GET', `/element/${element}/text`);
  }

  enabled(element) {
    return this.#call('GET', `/element/${element}/enabled`);
  }

  /** The viewport as PNG bytes. */
  async screenshot() {
    return Buffer.from(await this.#call('GET', '/screenshot'), 'base64');
  }

  /** Ends the session; the driver then ends the browser program. */
  async delete() {
    await call(this.base, 'DELETE', `/session/${this.id}`);
  }
}
