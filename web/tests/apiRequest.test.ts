import { afterAll, afterEach, beforeAll, describe, expect, it, vi, type MockInstance } from 'vitest';
import { apiRequest } from '../src/api/apiRequest';
import { listIncidents, login, reportIncident } from '../src/api/incidentService';
import { DEMO_IDENTIFIER, DEMO_PASSWORD, startIncidentService, type RunningService } from './incidentServiceProcess';

// The client reads its base address on every call, so each test can aim it at its own service.
const target = vi.hoisted(() => ({ base: '' }));
vi.mock('../src/api/serviceBase', () => ({
  get SERVICE_BASE() {
    return target.base;
  },
}));

const LOCATION = { lat: -1.2921, lng: 36.8219 };

/** Runs a body against a service started with the given options, stopping it whatever happens. */
async function withService<T>(args: string[], body: (service: RunningService) => Promise<T>): Promise<T> {
  const service = await startIncidentService(args);
  const previous = target.base;
  target.base = service.base;
  try {
    return await body(service);
  } finally {
    target.base = previous;
    await service.stop();
  }
}

function sentHeaders(spy: MockInstance<typeof fetch>) {
  return spy.mock.calls.map(([url, init]) => ({
    url: String(url),
    method: init?.method ?? 'GET',
    headers: init?.headers as Record<string, string>,
  }));
}

describe('calls to a working service', () => {
  let service: RunningService;

  beforeAll(async () => {
    service = await startIncidentService();
    target.base = service.base;
  });
  afterAll(async () => {
    await service?.stop();
  });
  afterEach(() => {
    vi.restoreAllMocks();
  });

  it('sends content-type on every call and authorization on all but the sign-in', async () => {
    const fetchSpy = vi.spyOn(globalThis, 'fetch');
    const token = await login(DEMO_IDENTIFIER, DEMO_PASSWORD);
    await listIncidents(token);
    await reportIncident(token, { category: 'fire', description: '', location: LOCATION });

    expect(sentHeaders(fetchSpy)).toEqual([
      {
        url: `${service.base}/api/auth/login`,
        method: 'POST',
        headers: { 'content-type': 'application/json' },
      },
      {
        url: `${service.base}/api/incidents?page=1&limit=20`,
        method: 'GET',
        headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
      },
      {
        url: `${service.base}/api/incidents`,
        method: 'POST',
        headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
      },
    ]);
  });

  it('sends the report fields in order, full precision, without an empty description', async () => {
    const token = await login(DEMO_IDENTIFIER, DEMO_PASSWORD);
    const location = { lat: 51.500123456789, lng: -0.1200987654321 };
    await reportIncident(token, { category: 'flood', description: '', location });
    await reportIncident(token, { category: 'fire', description: '   ', location });

    const reports = (await service.recordedReports()).slice(-2);
    expect(reports.map((report) => report.authorization)).toEqual([`Bearer ${token}`, `Bearer ${token}`]);
    expect(reports[0]?.body).toEqual({ category: 'flood', location });
    expect(Object.keys(reports[1]?.body as object)).toEqual(['category', 'description', 'location']);
    expect(reports[1]?.body).toEqual({ category: 'fire', description: '   ', location });
  });

  it('sends the sign-in fields exactly as typed, empty ones included', async () => {
    const fetchSpy = vi.spyOn(globalThis, 'fetch');
    await expect(login('', ' pw ')).rejects.toThrow(/^401: /);
    expect(fetchSpy.mock.calls[0]?.[1]?.body).toBe('{"identifier":"","password":" pw "}');
  });

  it('lists the signed-in user\'s incidents with their categories and states', async () => {
    const token = await login(DEMO_IDENTIFIER, DEMO_PASSWORD);
    const incidents = await listIncidents(token);
    expect(incidents).toContainEqual(expect.objectContaining({ category: 'road_accident', status: 'awaiting_dispatch' }));
  });

  it('lets extra headers override the defaults, in lower case, and skips an empty token', async () => {
    const fetchSpy = vi.spyOn(globalThis, 'fetch');
    await apiRequest('/auth/login', {
      method: 'POST',
      body: JSON.stringify({ identifier: DEMO_IDENTIFIER, password: DEMO_PASSWORD }),
      headers: { 'Content-Type': 'application/json; charset=utf-8' },
    }, '');
    expect(fetchSpy.mock.calls[0]?.[1]?.headers).toEqual({ 'content-type': 'application/json; charset=utf-8' });
  });

  it('fails a refused token with the status and the reply body', async () => {
    await expect(listIncidents('not-a-token')).rejects.toThrow('401: {"error":"missing or unknown bearer token"}');
  });
});

describe('failure texts', () => {
  it.each([
    ['a 500 with 250 characters keeps the first 200', ['--fail-status', '500', '--fail-body-length', '250'], `500: ${'0123456789'.repeat(20)}`],
    ['a 500 with an empty body ends in the blank', ['--fail-status', '500'], '500: '],
    ['the length counts UTF-16 code units', ['--fail-status', '503', '--fail-body', `${'é'.repeat(199)}😀tail`], `503: ${'é'.repeat(199)}\ud83d`],
  ])('%s', async (_case, args, message) => {
    await withService(args, async () => {
      await expect(apiRequest('/incidents?page=1&limit=20', {}, 'token')).rejects.toThrow(new Error(message));
    });
  });

  it.each([
    ['200', ['--fail-status', '200']],
    ['204', ['--fail-status', '204']],
  ])('a %s with an empty body fails with the JSON parse error, for the report too', async (_status, args) => {
    await withService(args, async () => {
      await expect(apiRequest('/incidents?page=1&limit=20', {}, 'token')).rejects.toThrow(SyntaxError);
      await expect(reportIncident('token', { category: 'fire', description: '', location: LOCATION })).rejects.toThrow(
        SyntaxError,
      );
    });
  });

  it('fails with the platform message when no service answers', async () => {
    const service = await startIncidentService();
    await service.stop();
    target.base = service.base;
    await expect(listIncidents('token')).rejects.toThrow(TypeError);
  });
});

describe('list and sign-in replies of unexpected shape', () => {
  const reply = (body: string) => ['--fail-status', '200', '--fail-body', body];

  it.each([
    ['without items', '{}', []],
    ['with items null', '{"items":null}', []],
    [
      'with a record lacking a category, which is left out',
      '{"items":[{"id":1,"status":"received"},{"id":2,"category":"fire","status":"received"},7]}',
      [{ id: 2, category: 'fire', status: 'received' }],
    ],
  ])('a list reply %s gives the records that can be shown', async (_case, body, expected) => {
    await withService(reply(body), async () => {
      expect(await listIncidents('token')).toEqual(expected);
    });
  });

  it.each([
    ['is null', 'null'],
    ['holds items that are not a list', '{"items":{"id":1}}'],
  ])('a list reply that %s fails', async (_case, body) => {
    await withService(reply(body), async () => {
      await expect(listIncidents('token')).rejects.toThrow();
    });
  });

  it.each([
    ['no accessToken', '{}'],
    ['a number as accessToken', '{"accessToken":42}'],
    ['an empty accessToken', '{"accessToken":""}'],
  ])('a sign-in reply with %s fails with a clear text', async (_case, body) => {
    await withService(reply(body), async () => {
      await expect(login(DEMO_IDENTIFIER, DEMO_PASSWORD)).rejects.toThrow('Sign-in reply holds no access token');
    });
  });

  /** The reply's JSON in ASCII, so that any token survives the service's command line. */
  const tokenReply = (token: string) =>
    reply(JSON.stringify({ accessToken: token }).replace(/[^\x20-\x7e]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`));

  /** Whether the platform's own Headers carry `Bearer <token>` unchanged. */
  function headerCarries(token: string): boolean {
    try {
      return new Headers({ authorization: `Bearer ${token}` }).get('authorization') === `Bearer ${token}`;
    } catch {
      return false;
    }
  }

  it.each([
    ['a character beyond Latin-1', 'tok\u0100en'],
    ['an emoji', 'tok😀en'],
    ['Cyrillic letters', 'токен'],
    ['a line feed', 'tok\nen'],
    ['a carriage return and line feed', 'tok\r\nen'],
    ['a line feed at the end', 'token\n'],
    ['a NUL', 'tok\0en'],
    ['a blank at the end, which fetch would strip', 'token '],
    ['a tab at the end, which fetch would strip', 'token\t'],
  ])('a sign-in reply whose token holds %s counts as holding none', async (_case, token) => {
    expect(headerCarries(token)).toBe(false);
    await withService(tokenReply(token), async () => {
      await expect(login(DEMO_IDENTIFIER, DEMO_PASSWORD)).rejects.toThrow(new Error('Sign-in reply holds no access token'));
    });
  });

  it.each([
    ['Latin-1 letters', 'tokén\u00ff'],
    ['a blank at the start', ' token'],
    ['a blank and a tab inside', 'to k\ten'],
  ])('a sign-in reply whose token holds %s gives that token', async (_case, token) => {
    expect(headerCarries(token)).toBe(true);
    await withService(tokenReply(token), async () => {
      expect(await login(DEMO_IDENTIFIER, DEMO_PASSWORD)).toBe(token);
    });
  });
});
