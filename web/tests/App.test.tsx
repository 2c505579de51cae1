// @vitest-environment jsdom
import { act, cleanup, configure, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { createRoot } from 'react-dom/client';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { App } from '../src/App';
import { mountApp } from '../src/mountApp';
import { listIncidents, reportIncident } from '../src/api/incidentService';
import { DEMO_IDENTIFIER, DEMO_PASSWORD, startIncidentService, type RunningService } from './incidentServiceProcess';

const target = vi.hoisted(() => ({ base: '' }));
vi.mock('../src/api/serviceBase', () => ({
  get SERVICE_BASE() {
    return target.base;
  },
}));
// The real list and report calls, watched so that a test can wait for the page to handle
// an outcome, or hold a report back.
vi.mock('../src/api/incidentService', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../src/api/incidentService')>();
  return { ...actual, listIncidents: vi.fn(actual.listIncidents), reportIncident: vi.fn(actual.reportIncident) };
});

// Replies come from a real local service, which a busy machine may slow down.
configure({ asyncUtilTimeout: 5000 });

const EMPTY_LIST = 'No incidents yet — SOS creates a real report.';
const TOKEN_KEY = 'halvik.accessToken';

type PositionAnswer = { lat: number; lng: number } | 'denied' | 'never';

/** Gives the page a position service that answers each request with the next of the answers. */
function provideGeolocation(...answers: PositionAnswer[]) {
  const getCurrentPosition = vi.fn((success: PositionCallback, failure?: PositionErrorCallback | null) => {
    const answer = answers.length > 1 ? answers.shift() : answers[0];
    if (answer === 'never' || answer === undefined) return;
    void Promise.resolve().then(() => {
      if (answer === 'denied') failure?.({ code: 1, message: 'User denied Geolocation' } as GeolocationPositionError);
      else success({ coords: { latitude: answer.lat, longitude: answer.lng } } as GeolocationPosition);
    });
  });
  Object.defineProperty(navigator, 'geolocation', { value: { getCurrentPosition }, configurable: true });
  return getCurrentPosition;
}

const button = (name: string | RegExp) => screen.getByRole('button', { name });
const submitButton = () => button(/^(Submit|Tuma)$/) as HTMLButtonElement;

function signInWith(identifier: string, password: string) {
  fireEvent.change(screen.getByPlaceholderText('Email or phone'), { target: { value: identifier } });
  fireEvent.change(screen.getByPlaceholderText('Password'), { target: { value: password } });
  fireEvent.click(button('Log in'));
}

async function startSignedIn(service: RunningService) {
  localStorage.setItem(TOKEN_KEY, await service.signIn());
  render(<App />);
  await screen.findByText('awaiting_dispatch');
}

function errorText(): string | null {
  return document.querySelector('p.error')?.textContent ?? null;
}

let service: RunningService;

beforeAll(async () => {
  service = await startIncidentService();
  target.base = service.base;
});
afterAll(async () => {
  await service?.stop();
});
beforeEach(() => {
  localStorage.clear();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  // Back to the real call, for a test that held reports back.
  vi.mocked(reportIncident).mockReset();
  Reflect.deleteProperty(navigator, 'geolocation');
  target.base = service.base;
});

describe('which view shows', () => {
  it('shows the sign-in view without a stored token', () => {
    render(<App />);
    expect(screen.getByRole('heading', { name: 'Halvik' })).toBeTruthy();
    expect(screen.getByText('Every Second Matters').className).toBe('tagline');
    expect(screen.queryByText(EMPTY_LIST)).toBeNull();
  });

  it('shows the dashboard at once with a stored token, then the loaded list', async () => {
    localStorage.setItem(TOKEN_KEY, await service.signIn());
    render(<App />);
    expect(screen.getByText(EMPTY_LIST)).toBeTruthy();

    const status = await screen.findByText('awaiting_dispatch');
    expect(status.className).toBe('status');
    const row = status.closest('li') as HTMLElement;
    expect(within(row).getByText('road accident').className).toBe('capitalize');
    expect(screen.queryByText(EMPTY_LIST)).toBeNull();
  });

  it('keeps a refused stored token on the dashboard with the empty list and no failure text', async () => {
    localStorage.setItem(TOKEN_KEY, 'refused-token');
    vi.mocked(listIncidents).mockClear();
    render(<App />);
    await waitFor(() => expect(listIncidents).toHaveBeenCalledWith('refused-token'));
    // The page has handled the refusal and rendered once the call has settled inside act.
    await act(async () => {
      await expect(vi.mocked(listIncidents).mock.results[0]?.value).rejects.toThrow(/^401: /);
    });

    expect(screen.getByText(EMPTY_LIST)).toBeTruthy();
    expect(button('Log out')).toBeTruthy();
    expect(localStorage.getItem(TOKEN_KEY)).toBe('refused-token');
    // The dashboard has no place for a failure text; the report view would show one.
    fireEvent.click(button(/SOS/));
    expect(errorText()).toBeNull();
  });

  it('asks for the list while the dashboard is first committed, before it is painted', async () => {
    localStorage.setItem(TOKEN_KEY, 'stored-token');
    vi.mocked(listIncidents).mockClear();
    const container = document.body.appendChild(document.createElement('div'));
    // Observers run right after the task that changed the document, before the page paints.
    const askedWhenFirstShown = new Promise<boolean>((resolve) => {
      const observer = new MutationObserver(() => {
        observer.disconnect();
        resolve(vi.mocked(listIncidents).mock.calls.length > 0);
      });
      observer.observe(container, { childList: true, subtree: true });
    });
    // Mounted outside the test helpers' act, with a plain render that commits in a later task.
    const scope = globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean };
    const actEnvironment = scope.IS_REACT_ACT_ENVIRONMENT;
    scope.IS_REACT_ACT_ENVIRONMENT = false;
    const root = createRoot(container);
    try {
      root.render(<App />);
      expect(await askedWhenFirstShown).toBe(true);
      await vi.mocked(listIncidents).mock.results[0]?.value.catch(() => undefined);
    } finally {
      root.unmount();
      container.remove();
      scope.IS_REACT_ACT_ENVIRONMENT = actEnvironment;
    }
  });

  it('is on screen with its list asked for by the time the page script has mounted it', async () => {
    localStorage.setItem(TOKEN_KEY, 'stored-token');
    vi.mocked(listIncidents).mockClear();
    const container = document.body.appendChild(document.createElement('div'));
    const scope = globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean };
    const actEnvironment = scope.IS_REACT_ACT_ENVIRONMENT;
    scope.IS_REACT_ACT_ENVIRONMENT = false;
    const root = mountApp(container);
    try {
      expect(vi.mocked(listIncidents)).toHaveBeenCalledWith('stored-token');
      expect(within(container).getByRole('button', { name: 'Log out' })).toBeTruthy();
      await vi.mocked(listIncidents).mock.results[0]?.value.catch(() => undefined);
    } finally {
      root.unmount();
      container.remove();
      scope.IS_REACT_ACT_ENVIRONMENT = actEnvironment;
    }
  });
});

describe('incident rows', () => {
  /** The rows on screen, each as its category and status texts. */
  function rows(): string[][] {
    return [...document.querySelectorAll('ul.list > li:not(.empty)')].map((row) =>
      [...row.querySelectorAll('span')].map((span) => span.textContent ?? ''),
    );
  }

  it('shows exactly the rows of the latest list after signing out and in again', async () => {
    // Each stand-in answers the sign-in and the list call alike: a token and a list.
    const first = await startIncidentService([
      '--fail-status', '200', '--fail-body',
      '{"accessToken":"first","items":[{"id":7,"category":"fire","status":"first_a"},{"id":"7","category":"flood","status":"first_b"},{"category":"robbery","status":"first_c"},{"category":"other","status":"first_d"}]}',
    ]);
    const second = await startIncidentService([
      '--fail-status', '200', '--fail-body',
      '{"accessToken":"second","items":[{"id":1,"category":"other","status":"second_a"},{"category":"road_accident","status":"second_b"},{"id":1,"category":"other","status":"second_a"}]}',
    ]);
    try {
      vi.spyOn(console, 'error').mockImplementation(() => {});
      target.base = first.base;
      render(<App />);
      signInWith(DEMO_IDENTIFIER, DEMO_PASSWORD);
      await waitFor(() =>
        expect(rows()).toEqual([['fire', 'first_a'], ['flood', 'first_b'], ['robbery', 'first_c'], ['other', 'first_d']]),
      );

      fireEvent.click(button('Log out'));
      target.base = second.base;
      signInWith(DEMO_IDENTIFIER, DEMO_PASSWORD);
      await waitFor(() =>
        expect(rows()).toEqual([['other', 'second_a'], ['road accident', 'second_b'], ['other', 'second_a']]),
      );
    } finally {
      await Promise.all([first.stop(), second.stop()]);
    }
  });
});

describe('signing in', () => {
  it('stores the token and shows the dashboard with the list', async () => {
    render(<App />);
    signInWith(DEMO_IDENTIFIER, DEMO_PASSWORD);
    expect((button('Log in') as HTMLButtonElement).disabled).toBe(true);

    await screen.findByText('awaiting_dispatch');
    // The token the list was asked with is the one kept, and it is all the page keeps.
    const [listedWith] = vi.mocked(listIncidents).mock.calls.at(-1) ?? [];
    expect(listedWith).toMatch(/.+/);
    expect(localStorage.getItem(TOKEN_KEY)).toBe(listedWith);
    fireEvent.click(button('SW'));
    expect(Object.keys(localStorage)).toEqual([TOKEN_KEY]);
  });

  it('shows the status and reply body under the form when refused', async () => {
    render(<App />);
    signInWith(DEMO_IDENTIFIER, 'wrong');
    await waitFor(() => expect(errorText()).toBe('401: {"error":"invalid identifier or password"}'));
    expect((button('Log in') as HTMLButtonElement).disabled).toBe(false);
    expect(localStorage.getItem(TOKEN_KEY)).toBeNull();
  });

  it('sends one request for each Enter in the password field, empty fields included', async () => {
    const fetchSpy = vi.spyOn(globalThis, 'fetch');
    render(<App />);
    const passwordField = screen.getByPlaceholderText('Password');
    fireEvent.keyDown(screen.getByPlaceholderText('Email or phone'), { key: 'Enter' });
    fireEvent.keyDown(passwordField, { key: 'Enter' });
    fireEvent.keyDown(passwordField, { key: 'Enter' });

    await waitFor(() => expect(errorText()).toMatch(/^401: /));
    expect(fetchSpy.mock.calls.map(([, init]) => init?.body)).toEqual([
      '{"identifier":"","password":""}',
      '{"identifier":"","password":""}',
    ]);
  });

  it.each([
    ['holds no token', '{"token":"abc"}'],
    ['holds a token beyond Latin-1', '{"accessToken":"tok\\u0100en"}'],
    ['holds a token with a line break', '{"accessToken":"tok\\r\\nen"}'],
  ])('keeps the page on the sign-in view with a clear text when a reply %s', async (_case, body) => {
    const odd = await startIncidentService(['--fail-status', '200', '--fail-body', body]);
    try {
      target.base = odd.base;
      render(<App />);
      signInWith(DEMO_IDENTIFIER, DEMO_PASSWORD);
      await waitFor(() => expect(errorText()).toBe('Sign-in reply holds no access token'));
      expect(button('Log in')).toBeTruthy();
      expect(localStorage.getItem(TOKEN_KEY)).toBeNull();
    } finally {
      await odd.stop();
    }
  });
});

describe('reporting', () => {
  it('enables Submit only once a category and a position are known', async () => {
    provideGeolocation({ lat: 51.5, lng: -0.12 });
    await startSignedIn(service);
    fireEvent.click(button(/SOS/));

    expect(screen.getByText('Locating…')).toBeTruthy();
    expect(submitButton().disabled).toBe(true);
    await screen.findByText('51.5000, -0.1200');
    expect(submitButton().disabled).toBe(true);

    fireEvent.click(button('medical emergency'));
    expect(button('medical emergency').className).toBe('chip chip-active');
    expect(submitButton().disabled).toBe(false);
  });

  it('never enables Submit without a position service', async () => {
    await startSignedIn(service);
    fireEvent.click(button(/SOS/));
    fireEvent.click(button('fire'));
    expect(screen.getByText('Locating…')).toBeTruthy();
    expect(submitButton().disabled).toBe(true);
  });

  it('shows a refused position, and the coordinates once a later visit gets a fix', async () => {
    const request = provideGeolocation('denied', { lat: -1.28, lng: 36.81 });
    await startSignedIn(service);
    fireEvent.click(button(/SOS/));
    await screen.findByText('Location permission denied');

    fireEvent.click(button('← My incidents'));
    fireEvent.click(button(/SOS/));
    expect(screen.getByText('Location permission denied')).toBeTruthy();
    await screen.findByText('-1.2800, 36.8100');
    expect(request).toHaveBeenCalledTimes(2);
  });

  it('sends a report without description, returns to the reloaded list and keeps the entries', async () => {
    provideGeolocation({ lat: 51.5, lng: -0.12 });
    await startSignedIn(service);
    fireEvent.click(button(/SOS/));
    await screen.findByText('51.5000, -0.1200');
    fireEvent.click(button('building collapse'));
    fireEvent.click(submitButton());

    await waitFor(() => expect(document.querySelector('.chips')).toBeNull());
    const row = (await screen.findByText('building collapse')).closest('li') as HTMLElement;
    expect(within(row).getByText('received').className).toBe('status');
    const sent = (await service.recordedReports()).at(-1);
    expect(sent?.body).toEqual({ category: 'building_collapse', location: { lat: 51.5, lng: -0.12 } });

    fireEvent.click(button(/SOS/));
    expect(button('building collapse').className).toBe('chip chip-active');
    expect(submitButton().disabled).toBe(false);
  });

  it('sends the description as typed', async () => {
    provideGeolocation({ lat: 1, lng: 2 });
    await startSignedIn(service);
    fireEvent.click(button(/SOS/));
    fireEvent.click(button('flood'));
    fireEvent.change(screen.getByPlaceholderText('Short description (optional)'), { target: { value: ' water ' } });
    await screen.findByText('1.0000, 2.0000');
    fireEvent.click(submitButton());

    await waitFor(() => expect(screen.queryByPlaceholderText('Short description (optional)')).toBeNull());
    const sent = (await service.recordedReports()).at(-1);
    expect(sent?.body).toEqual({ category: 'flood', description: ' water ', location: { lat: 1, lng: 2 } });
  });

  it('reloads the list after a late report with the token of that moment, none once signed out', async () => {
    provideGeolocation({ lat: 1, lng: 2 });
    await startSignedIn(service);
    const reportsHeld: (() => void)[] = [];
    vi.mocked(reportIncident).mockImplementation(() => new Promise<void>((resolve) => reportsHeld.push(resolve)));
    const reportThenLeave = async () => {
      fireEvent.click(button(/SOS/));
      fireEvent.click(button('fire'));
      await screen.findByText('1.0000, 2.0000');
      fireEvent.click(submitButton());
      expect(submitButton().disabled).toBe(true);
      fireEvent.click(button('← My incidents'));
      fireEvent.click(button('Log out'));
    };

    await reportThenLeave();
    vi.mocked(listIncidents).mockClear();
    await act(async () => reportsHeld.shift()?.());
    expect(listIncidents).not.toHaveBeenCalled();

    // Log in is disabled while a report runs; Enter in the password field still signs in.
    signInWith(DEMO_IDENTIFIER, DEMO_PASSWORD);
    await screen.findByText('awaiting_dispatch');
    await reportThenLeave();
    fireEvent.keyDown(screen.getByPlaceholderText('Password'), { key: 'Enter' });
    await waitFor(() => expect(localStorage.getItem(TOKEN_KEY)).not.toBeNull());
    const signedIn = localStorage.getItem(TOKEN_KEY);
    // The sign-in's own list call is made before the report ends.
    await waitFor(() => expect(listIncidents).toHaveBeenCalledWith(signedIn));
    vi.mocked(listIncidents).mockClear();
    await act(async () => reportsHeld.shift()?.());
    expect(vi.mocked(listIncidents).mock.calls).toEqual([[signedIn]]);
  });

  it('keeps a failure text across views and sign-out until the next attempt', async () => {
    provideGeolocation({ lat: 1, lng: 2 });
    localStorage.setItem(TOKEN_KEY, 'refused-token');
    render(<App />);
    fireEvent.click(button(/SOS/));
    fireEvent.click(button('robbery'));
    await screen.findByText('1.0000, 2.0000');
    fireEvent.click(submitButton());

    const failure = '401: {"error":"missing or unknown bearer token"}';
    await waitFor(() => expect(errorText()).toBe(failure));
    expect(button('robbery').className).toBe('chip chip-active');

    fireEvent.click(button('← My incidents'));
    expect(errorText()).toBeNull();
    fireEvent.click(button(/SOS/));
    expect(errorText()).toBe(failure);

    fireEvent.click(button('← My incidents'));
    fireEvent.click(button('Log out'));
    expect(localStorage.getItem(TOKEN_KEY)).toBeNull();
    expect(errorText()).toBe(failure);

    signInWith(DEMO_IDENTIFIER, DEMO_PASSWORD);
    expect(errorText()).toBeNull();
  });
});

describe('language', () => {
  it('switches the labels, names the other language and keeps it after sign-out', async () => {
    await startSignedIn(service);
    expect(button('SW')).toBeTruthy();

    fireEvent.click(button('SW'));
    expect(button('EN')).toBeTruthy();
    expect(screen.getByText('Huduma za karibu')).toBeTruthy();
    expect(screen.getByText('Matukio yangu')).toBeTruthy();
    expect(document.documentElement.lang).not.toBe('sw');

    fireEvent.click(button('Ondoka'));
    expect(button('Ingia')).toBeTruthy();
    expect(screen.getByText('Kila Sekunde Ni Muhimu')).toBeTruthy();
    expect(screen.getByPlaceholderText('Email or phone')).toBeTruthy();
  });

  it('shows the report view in the chosen language with fixed texts unchanged', async () => {
    await startSignedIn(service);
    fireEvent.click(button('SW'));
    fireEvent.click(button(/SOS/));
    expect(button('← Matukio yangu')).toBeTruthy();
    expect(screen.getByRole('heading', { name: 'Halvik tukio' })).toBeTruthy();
    expect(screen.getByText('Mahali')).toBeTruthy();
    expect(submitButton().textContent).toBe('Tuma');
    expect(screen.getByPlaceholderText('Short description (optional)')).toBeTruthy();
  });
});
