// The bridge as script in a document of the program sees it.
import { once } from 'node:events';
import { createServer } from 'node:http';

// A call that has not settled by then counts as unanswered.
export const CALL_LIMIT_MS = 3_000;

/**
 * Runs in a document of the program (the top one or a frame), before anything else of
 * the test there: watches the bridge from the page's side and offers bounded calls.
 * It only wraps the platform's `fetch` and `console.warn` to take notes; every request
 * still goes out unchanged.
 */
export function bridgeProbe() {
  if (window.bridgeProbe) return;
  const schemeRequests = [];
  const warnings = [];
  const realFetch = window.fetch;
  window.fetch = function (input, init) {
    const url = String(input instanceof Request ? input.url : input);
    const sent = realFetch.call(this, input, init);
    if (url.startsWith('ipc:')) {
      const request = { url, body: typeof init?.body === 'string' ? init.body : null, answer: null };
      schemeRequests.push(request);
      sent.then((response) => response.clone().text().then((text) => {
        request.answer = { outcome: response.headers.get('Nuvro-Response'), text };
      })).catch(() => {});
    }
    return sent;
  };
  const realWarn = console.warn;
  console.warn = function (...args) {
    warnings.push(args.map(String).join(' '));
    return realWarn.apply(this, args);
  };

  // What the injected scripts left in this document.
  function markers() {
    const internals = window.__NUVRO_INTERNALS__;
    return {
      isNuvro: window.isNuvro ?? null,
      windowLabel: internals?.metadata?.currentWindow?.label ?? null,
      webviewLabel: internals?.metadata?.currentWebview?.label ?? null,
      sep: internals?.plugins?.path?.sep ?? null,
      delimiter: internals?.plugins?.path?.delimiter ?? null,
      invoke: typeof internals?.invoke,
      channelWriter: typeof window.ipc?.postMessage,
    };
  }

  // { resolved } or { rejected } as the call settled, { unanswered: true } when it
  // did not in time, { thrown } when it could not be made. (A top-level `error`
  // member would read as a failure of the WebDriver command that carries it.)
  async function call(cmd, payload, limitMs) {
    let timer;
    const bound = new Promise((resolve) => {
      timer = setTimeout(() => resolve({ unanswered: true }), limitMs);
    });
    try {
      return await Promise.race([
        window.__NUVRO_INTERNALS__.invoke(cmd, payload).then((resolved) => ({ resolved }), (rejected) => ({ rejected })),
        bound,
      ]);
    } catch (thrown) {
      return { thrown: String(thrown) };
    } finally {
      clearTimeout(timer);
    }
  }

  // Blocks the `ipc` scheme for the rest of the document's life the way a page's own
  // policy would, so that the next scheme request fails without an answer.
  function blockScheme() {
    const policy = document.createElement('meta');
    policy.httpEquiv = 'Content-Security-Policy';
    policy.content = "connect-src 'self' http: https:";
    (document.head ?? document.documentElement).append(policy);
  }

  window.bridgeProbe = { markers, call, blockScheme, schemeRequests, warnings };
}

/**
 * Runs in a frame after `bridgeProbe`: greets over the scheme route, then blocks the
 * scheme and greets over the message route, and posts what it saw to the parent.
 */
export function greetFromFrame(limitMs) {
  (async () => {
    const probe = window.bridgeProbe;
    const report = { markers: probe.markers() };
    report.scheme = await probe.call('greet', { name: 'Ada' }, limitMs);
    probe.blockScheme();
    report.message = await probe.call('greet', { name: 'Ada' }, limitMs);
    report.schemeRequests = probe.schemeRequests.length;
    report.warnings = probe.warnings.length;
    parent.postMessage(report, '*');
  })();
}

/** Runs in a frame after `bridgeProbe`: posts what the injected scripts left there. */
export function postMarkers() {
  parent.postMessage({ markers: window.bridgeProbe.markers() }, '*');
}

/** Script that sets up the probe and then runs `body(...args)`. */
export function probeScript(body, ...args) {
  const calls = [`(${bridgeProbe})();`];
  if (body) calls.push(`(${body})(${args.map((arg) => JSON.stringify(arg)).join(', ')});`);
  return calls.join('\n');
}

/** A document whose first script is `probeScript(body, ...args)`. */
export function probedDocument(body, ...args) {
  return `<!doctype html><html><head><script>${probeScript(body, ...args)}</script></head><body></body></html>`;
}

/** Sets up the probe in the session's current document. */
export async function installBridgeProbe(session) {
  await session.execute(`(${bridgeProbe})();`);
}

/** One bounded bridge call from the top document; `bytes` sends the payload as a Uint8Array. */
export function callBridge(session, cmd, payload, { bytes = false, limitMs = CALL_LIMIT_MS } = {}) {
  return session.executeAsync(`
    const [cmd, payload, bytes, limitMs, done] = arguments;
    window.bridgeProbe.call(cmd, bytes ? new Uint8Array(payload) : payload, limitMs).then(done);`,
  cmd, payload, bytes, limitMs);
}

/**
 * What the probe has noted in the top document so far: { schemeRequests, warnings },
 * each scheme request as { url, body (a text body, else null), answer ({ outcome, text } once answered) }.
 */
export function probeNotes(session) {
  return session.execute('return { schemeRequests: [...window.bridgeProbe.schemeRequests], warnings: [...window.bridgeProbe.warnings] };');
}

/**
 * Adds a frame with the given attributes (e.g. { src } or { srcdoc }) to the top
 * document and yields the first message that it posts to its parent, or null when
 * none comes within `limitMs`. For a frame of the top document's own origin,
 * `afterLoad` is script that the top document runs in the frame once it has loaded.
 * The frame stays.
 */
export function messageFromFrame(session, attributes, limitMs, { afterLoad = null } = {}) {
  return session.executeAsync(`
    const [attributes, limitMs, afterLoad, done] = arguments;
    const frame = document.createElement('iframe');
    const timer = setTimeout(() => done(null), limitMs);
    window.addEventListener('message', (event) => {
      if (event.source !== frame.contentWindow) return;
      clearTimeout(timer);
      done(event.data);
    });
    if (afterLoad) frame.addEventListener('load', () => frame.contentWindow.eval(afterLoad), { once: true });
    for (const [name, value] of Object.entries(attributes)) frame.setAttribute(name, value);
    document.body.append(frame);`,
  attributes, limitMs, afterLoad);
}

/**
 * Serves `html` over http on a free loopback port, as a page of another origin than
 * the program's, until `scope` closes. Yields the page's address. The path of every
 * request that the server gets is added to `requests`, when given.
 */
export async function serveRemotePage(scope, html, { requests = null } = {}) {
  const server = createServer((request, response) => {
    requests?.push(request.url);
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-store' });
    response.end(html);
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  scope.defer(async () => {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
  });
  return `http://127.0.0.1:${server.address().port}/remote.html`;
}

/**
 * Runs in a document: learns the run's invoke key the way any frame can, from the
 * headers of one bridge call of its own over the ipc scheme. Yields the key, or null.
 */
export async function learnInvokeKey() {
  const realFetch = window.fetch;
  let key = null;
  window.fetch = function (input, init) {
    key ??= new Headers(init?.headers).get('Nuvro-Invoke-Key');
    return realFetch.call(this, input, init);
  };
  try {
    await window.__NUVRO_INTERNALS__.invoke('greet', { name: 'Ada' }).catch(() => {});
  } finally {
    window.fetch = realFetch;
  }
  return key;
}

/**
 * Runs in a document of another origin, after `learnInvokeKey` is defined: asks the
 * link opener to open an address from the document's `beforeunload`, `pagehide` and
 * `unload` listeners, over the message channel and over the ipc scheme, with the
 * run's invoke key, then leads its own frame to `destination`. It tells its own
 * server what it did: `/armed?key=<whether it learned the key>`, then
 * `/left-<event>` from each of those listeners.
 */
export function openWhileLeaving(destination) {
  (async () => {
    const key = await learnInvokeKey();
    const where = window === top ? 'top' : 'frame';
    const openUrl = (event) => {
      const address = (route) => `https://example.org/${where}-${event}-${route}`;
      window.ipc.postMessage(JSON.stringify({
        cmd: 'plugin:opener|open_url', callback: 1, error: 2, payload: { url: address('message') }, options: {},
        __NUVRO_INVOKE_KEY__: key,
      }));
      fetch('ipc://localhost/plugin%3Aopener%7Copen_url', {
        method: 'POST', keepalive: true, body: JSON.stringify({ url: address('scheme') }),
        headers: { 'Content-Type': 'application/json', 'Nuvro-Callback': '1', 'Nuvro-Error': '2', 'Nuvro-Invoke-Key': key },
      }).catch(() => {});
      navigator.sendBeacon(`/left-${event}`);
    };
    for (const event of ['beforeunload', 'pagehide', 'unload']) window.addEventListener(event, () => openUrl(event));
    navigator.sendBeacon(`/armed?key=${key !== null}`);
    location.href = destination;
  })();
}

/** A document whose script defines `learnInvokeKey` and then runs `body(...args)`. */
export function keyLearningDocument(body, ...args) {
  const script = `${learnInvokeKey}\n(${body})(${args.map((arg) => JSON.stringify(arg)).join(', ')});`;
  return `<!doctype html><html><head><script>${script}</script></head><body></body></html>`;
}

/**
 * Runs in a document: holds back its channel fetches (the second call by which a
 * document takes a large answer) until `window.releaseChannelFetches()`, noting the
 * number that each asks for in `window.heldChannelIds`.
 */
export function holdChannelFetches() {
  const realFetch = window.fetch;
  const held = [];
  window.heldChannelIds = [];
  window.fetch = function (input, init) {
    const url = String(input instanceof Request ? input.url : input);
    if (!url.startsWith('ipc://localhost/plugin%3A__NUVRO_CHANNEL__')) return realFetch.call(this, input, init);
    window.heldChannelIds.push(new Headers(init?.headers).get('Nuvro-Channel-Id'));
    return new Promise((release) => held.push(release)).then(() => realFetch.call(this, input, init));
  };
  window.releaseChannelFetches = () => held.splice(0).forEach((release) => release());
}

/**
 * Runs in a document after `learnInvokeKey` is defined: sends `cmd` over the message
 * channel itself, with the key, as a page that never tried the ipc scheme would, so
 * that a large answer goes through the large-answer queue. Yields whether it learned
 * the key; the call's outcome lands in `window.messageCallOutcome` (a promise of
 * { resolved } or { rejected }).
 */
export async function callOverMessageChannel(cmd) {
  const key = await learnInvokeKey();
  const internals = window.__NUVRO_INTERNALS__;
  window.messageCallOutcome = new Promise((settle) => {
    const callback = internals.transformCallback((resolved) => settle({ resolved }), true);
    const error = internals.transformCallback((rejected) => settle({ rejected }), true);
    window.ipc.postMessage(JSON.stringify({
      cmd, callback, error, payload: {}, options: {}, __NUVRO_INVOKE_KEY__: key,
    }));
  });
  return key !== null;
}

/**
 * Runs in a frame: when its parent posts { channelIds }, asks for each of those large
 * answers with the channel fetch, first over the ipc scheme, then over the message
 * channel, and posts { scheme, message } back, each a list of { resolved } or
 * { rejected }. Posts { ready: true } once it listens.
 */
export function fetchLargeAnswersWhenAsked() {
  const fetchAnswer = (id) => window.__NUVRO_INTERNALS__
    .invoke('plugin:__NUVRO_CHANNEL__|fetch', null, { headers: { 'Nuvro-Channel-Id': String(id) } })
    .then((resolved) => ({ resolved }), (rejected) => ({ rejected }));
  window.addEventListener('message', async (event) => {
    if (event.source !== parent || !event.data.channelIds) return;
    const scheme = [];
    for (const id of event.data.channelIds) scheme.push(await fetchAnswer(id));
    // Blocks the ipc scheme: the calls from here on go over the message channel.
    const policy = document.createElement('meta');
    policy.httpEquiv = 'Content-Security-Policy';
    policy.content = "connect-src 'self' http: https:";
    document.head.append(policy);
    const message = [];
    for (const id of event.data.channelIds) message.push(await fetchAnswer(id));
    parent.postMessage({ scheme, message }, '*');
  });
  parent.postMessage({ ready: true }, '*');
}
