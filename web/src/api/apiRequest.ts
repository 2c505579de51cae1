import { SERVICE_BASE } from './serviceBase';

export interface RequestOptions {
  method?: string;
  body?: string;
  headers?: Record<string, string>;
}

// Keeps failure texts short enough to show under a form.
const ERROR_BODY_LIMIT = 200;

/**
 * Sends one call to the incident service and yields the reply parsed as JSON.
 * Fails with "STATUS: body start" for a status outside 200-299, and with the
 * platform's own message when no answer came or the body is not JSON.
 */
export async function apiRequest(
  path: string,
  options: RequestOptions = {},
  token?: string | null,
): Promise<unknown> {
  const headers: Record<string, string> = { 'content-type': 'application/json' };
  for (const [name, value] of Object.entries(options.headers ?? {})) {
    headers[name.toLowerCase()] = value;
  }
  if (token) {
    headers.authorization = `Bearer ${token}`;
  }

  const response = await fetch(`${SERVICE_BASE}/api${path}`, {
    method: options.method,
    body: options.body,
    headers,
  });

  if (response.status < 200 || response.status > 299) {
    const body = await response.text().catch(() => '');
    throw new Error(`${response.status}: ${body.slice(0, ERROR_BODY_LIMIT)}`);
  }
  return response.json();
}
