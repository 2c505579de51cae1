import { INCIDENT_CATEGORIES } from '@halvik/constants';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DEMO_IDENTIFIER, DEMO_PASSWORD, startIncidentService, type RunningService } from './incidentServiceProcess';

const PAGE_ORIGINS = ['nuvro://localhost', 'http://nuvro.localhost'];

async function withService<T>(args: string[], body: (service: RunningService) => Promise<T>, options = {}) {
  const service = await startIncidentService(args, options);
  try {
    return await body(service);
  } finally {
    await service.stop();
  }
}

function preflight(base: string, origin: string) {
  return fetch(`${base}/api/incidents`, {
    method: 'OPTIONS',
    headers: { origin, 'access-control-request-method': 'POST', 'access-control-request-headers': 'authorization,content-type' },
  });
}

function report(base: string, token: string, body: unknown) {
  return fetch(`${base}/api/incidents`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify(body),
  });
}

describe('local incident service', () => {
  let service: RunningService;
  let token: string;

  beforeAll(async () => {
    service = await startIncidentService();
    token = await service.signIn();
  });
  afterAll(async () => {
    await service?.stop();
  });

  it('listens on loopback only', () => {
    expect(service.base).toMatch(/^http:\/\/127\.0\.0\.1:\d+$/);
  });

  it.each(PAGE_ORIGINS)('allows the page origin %s in preflights and answers', async (origin) => {
    const answer = await preflight(service.base, origin);
    expect(answer.status).toBe(204);
    expect(answer.headers.get('access-control-allow-origin')).toBe(origin);
    expect(answer.headers.get('access-control-allow-headers')).toBe('content-type, authorization');

    for (const path of ['/api/incidents?page=1&limit=20', '/api/nowhere']) {
      const reply = await fetch(`${service.base}${path}`, { headers: { origin } });
      expect(reply.status).not.toBe(200);
      expect(reply.headers.get('access-control-allow-origin')).toBe(origin);
    }
  });

  it('names no origin for other pages', async () => {
    const answer = await preflight(service.base, 'https://elsewhere.example');
    expect(answer.headers.get('access-control-allow-origin')).toBeNull();
  });

  it('refuses wrong credentials with a JSON body', async () => {
    const answer = await fetch(`${service.base}/api/auth/login`, {
      method: 'POST',
      body: JSON.stringify({ identifier: DEMO_IDENTIFIER, password: `${DEMO_PASSWORD}x` }),
    });
    expect(answer.status).toBe(401);
    expect(await answer.json()).toHaveProperty('error');
  });

  it('starts the demo user with a road accident awaiting dispatch', async () => {
    const answer = await fetch(`${service.base}/api/incidents?page=1&limit=20`, {
      headers: { authorization: `Bearer ${token}` },
    });
    const { items } = (await answer.json()) as { items: { category: string; status: string }[] };
    expect(items).toContainEqual(expect.objectContaining({ category: 'road_accident', status: 'awaiting_dispatch' }));
  });

  it('accepts every category that the page offers', async () => {
    for (const category of INCIDENT_CATEGORIES) {
      expect((await report(service.base, token, { category, location: { lat: 0, lng: 0 } })).status).toBe(201);
    }
  });

  it.each([
    ['an unknown category', { category: 'alien_landing', location: { lat: 1, lng: 2 } }],
    ['no location', { category: 'fire' }],
    ['a text latitude', { category: 'fire', location: { lat: '1', lng: 2 } }],
    ['a latitude out of range', { category: 'fire', location: { lat: 91, lng: 2 } }],
    ['a numeric description', { category: 'fire', description: 5, location: { lat: 1, lng: 2 } }],
  ])('refuses a report with %s', async (_case, body) => {
    const answer = await report(service.base, token, body);
    expect(answer.status).toBe(400);
    expect(await answer.json()).toHaveProperty('error');
  });

  it('refuses list and report calls without a known bearer token', async () => {
    expect((await fetch(`${service.base}/api/incidents?page=1&limit=20`)).status).toBe(401);
    expect((await report(service.base, 'unknown', { category: 'fire', location: { lat: 1, lng: 2 } })).status).toBe(401);
  });

  it('logs one line per request', async () => {
    const path = `/api/log-check-${Date.now()}`;
    await fetch(`${service.base}${path}`);
    await fetch(`${service.base}${path}`, { method: 'POST', body: '{}' });
    const logged = () => service.output.filter((line) => line.includes(path));
    await expect.poll(() => logged().length, { timeout: 5000 }).toBe(2);
    expect(logged()[0]).toMatch(new RegExp(`^GET ${path} 404 `));
    expect(logged()[1]).toMatch(new RegExp(`^POST ${path} 404 `));
  });
});

describe('local incident service test controls', () => {
  it('sends no CORS headers at all when told to refuse the origin', async () => {
    await withService(['--refuse-origin'], async (service) => {
      const answer = await preflight(service.base, PAGE_ORIGINS[0] as string);
      const reply = await fetch(`${service.base}/api/incidents`, { headers: { origin: PAGE_ORIGINS[0] as string } });
      for (const headers of [answer.headers, reply.headers]) {
        expect([...headers.keys()].filter((name) => name.startsWith('access-control-'))).toEqual([]);
      }
    });
  });

  it('fails every call but preflights with the given status and body length', async () => {
    await withService(['--fail-status', '503', '--fail-body-length', '12'], async (service) => {
      expect((await preflight(service.base, PAGE_ORIGINS[0] as string)).status).toBe(204);
      const answer = await fetch(`${service.base}/api/auth/login`, { method: 'POST', body: '{}' });
      expect(answer.status).toBe(503);
      expect(await answer.text()).toBe('012345678901');
    });
  });

  it('keeps report bodies for inspection only when asked to', async () => {
    await withService([], async (service) => {
      expect((await fetch(`${service.base}/_test/requests`)).status).toBe(404);
    }, { recordRequests: false });
  });
});
