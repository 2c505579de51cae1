#!/usr/bin/env node
// Local stand-in for the incident service, for development and tests only.
// Node built-ins only; listens on loopback; keeps everything in memory.
import { randomBytes, randomUUID } from 'node:crypto';
import http from 'node:http';
import { parseArgs } from 'node:util';

const USAGE = `usage: node server.mjs --port N [options]
  --port N                  port on 127.0.0.1 (0 picks a free one)
  --demo-identifier TEXT    demo account identifier (default demo@halvik.test)
  --demo-password TEXT      demo account password (default halvik-demo)
  --refuse-origin           answer without any CORS headers
  --fail-status CODE        answer every /api request (not preflights) with CODE
  --fail-body-length N      ... and a body of N characters (default 0)
  --fail-body TEXT          ... or with exactly this body text
  --record-requests         keep POST /api/incidents bodies for GET /_test/requests
  --allow-origin ORIGIN     admit this origin too (repeatable; e.g. a browser's loopback page)
  --seed-token TOKEN        accept TOKEN as a signed-in session of the demo account
  --announce-arrivals       print "arrived NS METHOD PATH" as each request comes in, NS
                            being the monotonic clock in nanoseconds`;

// The page's own origins on the two platforms that host it.
const ALLOWED_ORIGINS = new Set(['nuvro://localhost', 'http://nuvro.localhost']);

const INCIDENT_CATEGORIES = new Set([
  'medical_emergency',
  'road_accident',
  'fire',
  'robbery',
  'armed_attack',
  'assault',
  'domestic_violence',
  'child_endangerment',
  'missing_person',
  'flood',
  'landslide',
  'building_collapse',
  'dangerous_infrastructure',
  'public_threat',
  'search_and_rescue',
  'other',
]);

const MAX_BODY_BYTES = 1024 * 1024;
const MAX_PAGE_LIMIT = 100;

function fail(message) {
  process.stderr.write(`${message}\n${USAGE}\n`);
  process.exit(2);
}

function integerOption(name, text, min, max) {
  const value = Number(text);
  if (text === undefined || text === '' || !Number.isInteger(value) || value < min || value > max) {
    fail(`--${name} needs a whole number from ${min} to ${max}, got: ${text}`);
  }
  return value;
}

function readOptions(argv) {
  let parsed;
  try {
    parsed = parseArgs({
      args: argv,
      options: {
        port: { type: 'string' },
        'demo-identifier': { type: 'string', default: 'demo@halvik.test' },
        'demo-password': { type: 'string', default: 'halvik-demo' },
        'refuse-origin': { type: 'boolean', default: false },
        'fail-status': { type: 'string' },
        'fail-body-length': { type: 'string', default: '0' },
        'fail-body': { type: 'string' },
        'record-requests': { type: 'boolean', default: false },
        'allow-origin': { type: 'string', multiple: true, default: [] },
        'seed-token': { type: 'string' },
        'announce-arrivals': { type: 'boolean', default: false },
      },
    }).values;
  } catch (error) {
    fail(error.message);
  }
  return {
    port: integerOption('port', parsed.port, 0, 65535),
    demoIdentifier: parsed['demo-identifier'],
    demoPassword: parsed['demo-password'],
    refuseOrigin: parsed['refuse-origin'],
    failStatus: parsed['fail-status'] === undefined ? null : integerOption('fail-status', parsed['fail-status'], 200, 599),
    failBody: parsed['fail-body'] ?? failureBody(integerOption('fail-body-length', parsed['fail-body-length'], 0, MAX_BODY_BYTES)),
    recordRequests: parsed['record-requests'],
    allowedOrigins: new Set([...ALLOWED_ORIGINS, ...parsed['allow-origin']]),
    seedToken: parsed['seed-token'] === '' ? fail('--seed-token needs a text') : parsed['seed-token'],
    announceArrivals: parsed['announce-arrivals'],
  };
}

function seedIncidents() {
  const now = Date.now();
  const at = (minutesAgo) => new Date(now - minutesAgo * 60_000).toISOString();
  return [
    {
      id: randomUUID(),
      category: 'road_accident',
      status: 'awaiting_dispatch',
      description: 'Two cars collided at the roundabout',
      location: { lat: -1.2833, lng: 36.8167 },
      createdAt: at(15),
    },
    {
      id: randomUUID(),
      category: 'medical_emergency',
      status: 'en_route',
      location: { lat: -1.2921, lng: 36.8219 },
      createdAt: at(180),
    },
    {
      id: randomUUID(),
      category: 'flood',
      status: 'resolved',
      description: 'Water over the road near the market',
      location: { lat: -4.0435, lng: 39.6682 },
      createdAt: at(2 * 24 * 60),
    },
  ];
}

function isObject(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function isNumberIn(value, min, max) {
  return typeof value === 'number' && Number.isFinite(value) && value >= min && value <= max;
}

/** Yields an error text for an unacceptable report body, or null. */
function reportProblem(body) {
  if (!isObject(body)) return 'the report must be a JSON object';
  if (!INCIDENT_CATEGORIES.has(body.category)) return 'category must be one of the incident categories';
  if (body.description !== undefined && typeof body.description !== 'string') return 'description must be a string';
  const { location } = body;
  if (!isObject(location)) return 'location must be an object with lat and lng';
  if (!isNumberIn(location.lat, -90, 90)) return 'location.lat must be a number from -90 to 90';
  if (!isNumberIn(location.lng, -180, 180)) return 'location.lng must be a number from -180 to 180';
  return null;
}

function failureBody(length) {
  return '0123456789'.repeat(Math.ceil(length / 10)).slice(0, length);
}

function readBody(request) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    let tooLarge = false;
    request.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) tooLarge = true;
      else chunks.push(chunk);
    });
    request.on('end', () => resolve(tooLarge ? null : Buffer.concat(chunks).toString('utf8')));
    request.on('error', reject);
  });
}

function parseJson(text) {
  try {
    return { ok: true, value: JSON.parse(text) };
  } catch {
    return { ok: false };
  }
}

function createIncidentService(options) {
  const users = new Map([
    [options.demoIdentifier, { password: options.demoPassword, incidents: seedIncidents() }],
  ]);
  const sessions = new Map(); // access token -> user
  if (options.seedToken !== undefined) sessions.set(options.seedToken, users.get(options.demoIdentifier));
  const recorded = [];

  function corsHeaders(request) {
    if (options.refuseOrigin) return {};
    const origin = request.headers.origin;
    return options.allowedOrigins.has(origin) ? { 'access-control-allow-origin': origin, vary: 'Origin' } : { vary: 'Origin' };
  }

  function send(request, response, status, body, headers = {}) {
    const text = typeof body === 'string' ? body : JSON.stringify(body);
    response.writeHead(status, {
      'content-type': typeof body === 'string' ? 'text/plain; charset=utf-8' : 'application/json',
      'content-length': Buffer.byteLength(text),
      ...corsHeaders(request),
      ...headers,
    });
    response.end(text);
  }

  function userOf(request) {
    const match = /^Bearer (.+)$/.exec(request.headers.authorization ?? '');
    return match ? sessions.get(match[1]) : undefined;
  }

  async function handle(request, response) {
    const url = new URL(request.url, 'http://127.0.0.1');
    const route = `${request.method} ${url.pathname}`;

    if (request.method === 'OPTIONS') {
      response.writeHead(204, options.refuseOrigin ? {} : {
        ...corsHeaders(request),
        'access-control-allow-methods': 'GET, POST',
        'access-control-allow-headers': 'content-type, authorization',
      });
      response.end();
      return;
    }

    if (route === 'GET /_test/requests' && options.recordRequests) {
      send(request, response, 200, recorded);
      return;
    }

    const text = await readBody(request);
    if (text === null) {
      send(request, response, 413, { error: 'request body too large' });
      return;
    }
    const body = parseJson(text);

    if (route === 'POST /api/incidents' && options.recordRequests) {
      recorded.push({ authorization: request.headers.authorization ?? null, body: body.ok ? body.value : null });
    }

    if (options.failStatus !== null && url.pathname.startsWith('/api/')) {
      send(request, response, options.failStatus, options.failBody);
      return;
    }

    switch (route) {
      case 'POST /api/auth/login': {
        if (!body.ok || !isObject(body.value)) {
          send(request, response, 400, { error: 'expected a JSON object with identifier and password' });
          return;
        }
        const { identifier, password } = body.value;
        const user = typeof identifier === 'string' ? users.get(identifier) : undefined;
        if (!user || user.password !== password) {
          send(request, response, 401, { error: 'invalid identifier or password' });
          return;
        }
        const accessToken = randomBytes(24).toString('base64url');
        sessions.set(accessToken, user);
        send(request, response, 200, { accessToken });
        return;
      }
      case 'GET /api/incidents':
      case 'POST /api/incidents': {
        const user = userOf(request);
        if (!user) {
          send(request, response, 401, { error: 'missing or unknown bearer token' }, { 'www-authenticate': 'Bearer' });
          return;
        }
        if (request.method === 'GET') {
          const page = Number(url.searchParams.get('page') ?? '1');
          const limit = Number(url.searchParams.get('limit') ?? '20');
          if (!Number.isInteger(page) || page < 1 || !Number.isInteger(limit) || limit < 1 || limit > MAX_PAGE_LIMIT) {
            send(request, response, 400, { error: `page must be 1 or more, limit from 1 to ${MAX_PAGE_LIMIT}` });
            return;
          }
          const items = user.incidents.slice((page - 1) * limit, page * limit);
          send(request, response, 200, { items, page, limit, total: user.incidents.length });
          return;
        }
        const problem = body.ok ? reportProblem(body.value) : 'the report must be JSON';
        if (problem) {
          send(request, response, 400, { error: problem });
          return;
        }
        const { category, description, location } = body.value;
        const incident = {
          id: randomUUID(),
          category,
          status: 'received',
          ...(description === undefined ? {} : { description }),
          location: { lat: location.lat, lng: location.lng },
          createdAt: new Date().toISOString(),
        };
        user.incidents.unshift(incident);
        send(request, response, 201, incident);
        return;
      }
      default: {
        const known = ['/api/auth/login', '/api/incidents'].includes(url.pathname);
        send(request, response, known ? 405 : 404, { error: known ? 'method not allowed' : 'not found' });
      }
    }
  }

  return http.createServer((request, response) => {
    const started = process.hrtime.bigint();
    if (options.announceArrivals) process.stdout.write(`arrived ${started} ${request.method} ${request.url}\n`);
    response.on('finish', () => {
      const ms = Number(process.hrtime.bigint() - started) / 1e6;
      process.stdout.write(`${request.method} ${request.url} ${response.statusCode} ${ms.toFixed(1)}ms\n`);
    });
    handle(request, response).catch((error) => {
      process.stderr.write(`request failed: ${error.stack ?? error}\n`);
      if (!response.headersSent) send(request, response, 500, { error: 'internal error' });
      else response.destroy();
    });
  });
}

const options = readOptions(process.argv.slice(2));
const server = createIncidentService(options);
server.on('error', (error) => {
  process.stderr.write(`incident service: ${error.message}\n`);
  process.exit(1);
});
server.listen(options.port, '127.0.0.1', () => {
  process.stdout.write(`listening on http://127.0.0.1:${server.address().port}\n`);
});
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => {
    server.closeAllConnections();
    server.close(() => process.exit(0));
  });
}
