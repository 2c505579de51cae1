import type { Incident, IncidentReport } from '../types';
import { apiRequest } from './apiRequest';
import { isSendableToken } from './isSendableToken';

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

/** Signs in and yields the access token of the reply, which must be one that can be sent back. */
export async function login(identifier: string, password: string): Promise<string> {
  const reply = await apiRequest('/auth/login', {
    method: 'POST',
    body: JSON.stringify({ identifier, password }),
  });
  const accessToken = isObject(reply) ? reply.accessToken : undefined;
  // A token that no request header can carry would leave every later call failing.
  if (typeof accessToken !== 'string' || !isSendableToken(accessToken)) {
    throw new Error('Sign-in reply holds no access token');
  }
  return accessToken;
}

/** Yields the first page of up to twenty incidents of the signed-in user. */
export async function listIncidents(token: string): Promise<Incident[]> {
  const reply = await apiRequest('/incidents?page=1&limit=20', {}, token);
  if (!isObject(reply)) {
    throw new Error('Incident list reply is not an object');
  }
  const items = reply.items ?? [];
  if (!Array.isArray(items)) {
    throw new Error('Incident list reply holds no item list');
  }
  // A record without a category cannot be shown; the others still are.
  return items.flatMap((item: unknown) =>
    isObject(item) && typeof item.category === 'string'
      ? [{ id: item.id, category: item.category, status: typeof item.status === 'string' ? item.status : '' }]
      : [],
  );
}

/** Sends one report; an empty description is left out. */
export async function reportIncident(token: string, report: IncidentReport): Promise<void> {
  const { category, description, location } = report;
  await apiRequest(
    '/incidents',
    {
      method: 'POST',
      body: JSON.stringify({
        category,
        ...(description === '' ? {} : { description }),
        location: { lat: location.lat, lng: location.lng },
      }),
    },
    token,
  );
}
