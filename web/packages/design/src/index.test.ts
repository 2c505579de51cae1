import { describe, expect, it } from 'vitest';
import { colors, en, radii, spacing, sw, translations, typography } from './index';

describe('translations', () => {
  it('holds the very tables exported as en and sw, and nothing else', () => {
    expect(Object.keys(translations)).toEqual(['en', 'sw']);
    expect(translations.en).toBe(en);
    expect(translations.sw).toBe(sw);
  });

  it('gives both locales the same 42 keys in the same order, each with a text', () => {
    expect(Object.keys(en)).toHaveLength(42);
    expect(Object.keys(sw)).toEqual(Object.keys(en));
    for (const table of [en, sw]) {
      for (const text of Object.values(table)) {
        expect(typeof text === 'string' && text.length > 0).toBe(true);
      }
    }
  });

  it('keeps the brand texts the same in both locales and translates the rest', () => {
    expect([en.sos, sw.sos]).toEqual(['SOS', 'SOS']);
    expect([en.appName, sw.appName]).toEqual(['Halvik', 'Halvik']);
    expect([en.reportIncident, sw.reportIncident]).toEqual(['Report an incident', 'Halvik tukio']);
    expect([en.login, sw.login]).toEqual(['Log in', 'Ingia']);
  });

  it('names the eleven incident states in camel case and in state order', () => {
    const keys = Object.keys(en);
    const from = keys.indexOf('savedLocally');
    expect(keys.slice(from, from + 11)).toEqual([
      'savedLocally',
      'submitted',
      'received',
      'awaitingDispatch',
      'verified',
      'assigned',
      'responderAccepted',
      'enRoute',
      'arrived',
      'resolved',
      'cancelled',
    ]);
  });
});

describe('design tokens', () => {
  it('keeps weights as texts and sizes, spacing and radii as numbers', () => {
    expect(radii.full).toBe(9999);
    expect(typography.weight.regular).toBe('400');
    for (const group of [typography.size, spacing, radii]) {
      expect(Object.values(group).every((value) => typeof value === 'number')).toBe(true);
    }
    expect(Object.values(typography.weight).every((value) => typeof value === 'string')).toBe(true);
  });

  it('writes all 17 colours in upper-case hexadecimal', () => {
    expect(Object.keys(colors)).toHaveLength(17);
    expect(Object.values(colors).every((value) => /^#[0-9A-F]{6}$/.test(value))).toBe(true);
    expect(Object.keys(colors).at(9)).toBe('info');
  });
});
