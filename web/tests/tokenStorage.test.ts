// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { clearToken, getToken, setToken } from '../src/api/tokenStorage';

describe('token storage', () => {
  beforeEach(() => localStorage.clear());

  it('yields null when nothing is stored, and again after clearing', () => {
    expect(getToken()).toBeNull();
    setToken('first');
    setToken('second');
    expect(getToken()).toBe('second');
    expect(localStorage.getItem('halvik.accessToken')).toBe('second');
    clearToken();
    expect(getToken()).toBeNull();
  });

  it('keeps the token as the only stored item', () => {
    setToken('abc');
    expect(localStorage.length).toBe(1);
  });
});
