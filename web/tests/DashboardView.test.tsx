// @vitest-environment jsdom
import { translations } from '@halvik/design';
import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DashboardView } from '../src/DashboardView';
import type { Incident } from '../src/types';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function dashboard(incidents: Incident[]) {
  return (
    <DashboardView
      t={(key) => translations.en[key]}
      locale="en"
      incidents={incidents}
      onSwitchLocale={() => {}}
      onReport={() => {}}
      onSignOut={() => {}}
    />
  );
}

/** The rows on screen, each as its category and status texts. */
function rows(): string[][] {
  return [...document.querySelectorAll('ul.list > li')].map((row) =>
    [...row.querySelectorAll('span')].map((span) => span.textContent ?? ''),
  );
}

describe('incident rows', () => {
  it.each<[string, Incident[], string[][], Incident[], string[][]]>([
    [
      'a list with one id twice, as number and as text',
      [
        { id: 7, category: 'fire', status: 'a' },
        { id: '7', category: 'flood', status: 'b' },
      ],
      [['fire', 'a'], ['flood', 'b']],
      [{ id: 1, category: 'other', status: 'c' }],
      [['other', 'c']],
    ],
    [
      'a list with the same id twice',
      [
        { id: 7, category: 'fire', status: 'a' },
        { id: 7, category: 'flood', status: 'b' },
      ],
      [['fire', 'a'], ['flood', 'b']],
      [{ id: 1, category: 'other', status: 'c' }],
      [['other', 'c']],
    ],
    [
      'a list of records without ids',
      [
        { id: undefined, category: 'fire', status: 'a' },
        { id: undefined, category: 'flood', status: 'b' },
        { id: null, category: 'robbery', status: 'c' },
      ],
      [['fire', 'a'], ['flood', 'b'], ['robbery', 'c']],
      [
        { id: 1, category: 'other', status: 'd' },
        { id: undefined, category: 'medical_emergency', status: 'e' },
      ],
      [['other', 'd'], ['medical emergency', 'e']],
    ],
    [
      'a list whose ids come back repeated and in another order',
      [
        { id: 1, category: 'fire', status: 'a' },
        { id: 2, category: 'flood', status: 'b' },
      ],
      [['fire', 'a'], ['flood', 'b']],
      [
        { id: 2, category: 'flood', status: 'b' },
        { id: 2, category: 'flood', status: 'b' },
        { id: 1, category: 'road_accident', status: 'awaiting_dispatch' },
      ],
      [['flood', 'b'], ['flood', 'b'], ['road accident', 'awaiting_dispatch']],
    ],
  ])('after %s, the next list replaces the rows exactly, in its order', (_case, first, firstRows, second, secondRows) => {
    // React warns about repeated keys; a warning is not what this test is about.
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const view = render(dashboard(first));
    expect(rows()).toEqual(firstRows);

    view.rerender(dashboard(second));
    expect(rows()).toEqual(secondRows);
  });

  it('shows the empty-list text again when the next list is empty', () => {
    const view = render(dashboard([{ id: 7, category: 'fire', status: 'a' }, { id: 7, category: 'flood', status: 'b' }]));
    view.rerender(dashboard([]));
    expect(rows()).toEqual([[]]);
    expect(document.querySelector('ul.list > li.empty')?.textContent).toBe('No incidents yet — SOS creates a real report.');
  });
});
