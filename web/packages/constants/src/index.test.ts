import { describe, expect, it } from 'vitest';
import {
  ALERT_TYPES,
  EVIDENCE_KINDS,
  INCIDENT_CATEGORIES,
  INCIDENT_STATUSES,
  KENYA_COUNTIES,
  LOCALES,
  PERMISSIONS,
  QUEUES,
  RESPONDER_CATEGORIES,
  ROLES,
} from './index';

describe('code lists', () => {
  it.each([
    ['ROLES', ROLES, 10, 'citizen', 'platform_admin'],
    ['PERMISSIONS', PERMISSIONS, 24, 'incident:create', 'platform:admin'],
    ['INCIDENT_CATEGORIES', INCIDENT_CATEGORIES, 16, 'medical_emergency', 'other'],
    ['INCIDENT_STATUSES', INCIDENT_STATUSES, 11, 'saved_locally', 'cancelled'],
    ['RESPONDER_CATEGORIES', RESPONDER_CATEGORIES, 10, 'police', 'community_volunteer'],
    ['ALERT_TYPES', ALERT_TYPES, 8, 'flood_warning', 'public_safety_announcement'],
    ['EVIDENCE_KINDS', EVIDENCE_KINDS, 4, 'photo', 'document'],
    ['LOCALES', LOCALES, 2, 'en', 'sw'],
    ['QUEUES', QUEUES, 3, 'notifications', 'evidence'],
  ] as const)('%s holds %i distinct codes from %s to %s', (_name, list, count, first, last) => {
    expect(list).toHaveLength(count);
    expect(new Set(list).size).toBe(count);
    expect(list[0]).toBe(first);
    expect(list.at(-1)).toBe(last);
  });

  it('keeps the report categories in their offered order', () => {
    expect(INCIDENT_CATEGORIES.slice(0, 4)).toEqual(['medical_emergency', 'road_accident', 'fire', 'robbery']);
    expect(INCIDENT_CATEGORIES.slice(-3)).toEqual(['public_threat', 'search_and_rescue', 'other']);
  });

  it('shares codes between lists where the domains overlap', () => {
    expect(INCIDENT_CATEGORIES).toContain('search_and_rescue');
    expect(RESPONDER_CATEGORIES).toContain('search_and_rescue');
    expect(ROLES).toContain('firefighter');
    expect(RESPONDER_CATEGORIES).toContain('firefighter');
  });
});

describe('KENYA_COUNTIES', () => {
  it('holds the 47 counties in alphabetical order, none empty', () => {
    expect(KENYA_COUNTIES).toHaveLength(47);
    expect(KENYA_COUNTIES[0]).toBe('Baringo');
    expect(KENYA_COUNTIES.at(-1)).toBe('West Pokot');
    expect(KENYA_COUNTIES.every((name) => name.length > 0)).toBe(true);
    expect([...KENYA_COUNTIES].sort()).toEqual(KENYA_COUNTIES);
  });

  it('keeps names with blanks, hyphens and apostrophes whole', () => {
    for (const name of [
      'Homa Bay',
      'Tana River',
      'Uasin Gishu',
      'West Pokot',
      'Elgeyo-Marakwet',
      'Taita-Taveta',
      'Tharaka-Nithi',
      'Trans-Nzoia',
      "Murang'a",
    ]) {
      expect(KENYA_COUNTIES).toContain(name);
    }
  });
});
