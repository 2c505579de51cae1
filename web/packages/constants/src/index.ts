// Vocabulary of the incident system, shared between the apps of the platform.
// Every list is ordered; codes are lower snake case.

export const ROLES = [
  'citizen',
  'community_responder',
  'medical_responder',
  'firefighter',
  'police_officer',
  'agency_dispatcher',
  'authorized_official',
  'org_admin',
  'agency_admin',
  'platform_admin',
] as const;

export const PERMISSIONS = [
  'incident:create',
  'incident:read',
  'incident:read.own',
  'incident:update',
  'incident:assign',
  'dispatch:manage',
  'dispatch:escalate',
  'dispatch:close',
  'responder:apply',
  'responder:verify',
  'responder:manage',
  'org:manage',
  'agency:manage',
  'resources:manage',
  'alert:issue',
  'alert:manage',
  'evidence:upload',
  'evidence:read',
  'evidence:export',
  'evidence:hold',
  'user:manage',
  'role:manage',
  'audit:read',
  'platform:admin',
] as const;

export const INCIDENT_CATEGORIES = [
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
] as const;

export const INCIDENT_STATUSES = [
  'saved_locally',
  'submitted',
  'received',
  'awaiting_dispatch',
  'verified',
  'assigned',
  'responder_accepted',
  'en_route',
  'arrived',
  'resolved',
  'cancelled',
] as const;

export const RESPONDER_CATEGORIES = [
  'police',
  'ambulance',
  'paramedic',
  'doctor',
  'nurse',
  'firefighter',
  'search_and_rescue',
  'red_cross',
  'private_security',
  'community_volunteer',
] as const;

export const ALERT_TYPES = [
  'flood_warning',
  'landslide_warning',
  'fire_warning',
  'weather_emergency',
  'infrastructure_hazard',
  'evacuation_info',
  'shelter_info',
  'public_safety_announcement',
] as const;

export const EVIDENCE_KINDS = ['photo', 'video', 'audio', 'document'] as const;

export const LOCALES = ['en', 'sw'] as const;

export const QUEUES = ['notifications', 'dispatch', 'evidence'] as const;

// Kept as one text to stay compact in the bundle; split once on load.
const KENYA_COUNTY_TEXT =
  "Baringo.Bomet.Bungoma.Busia.Elgeyo-Marakwet.Embu.Garissa.Homa Bay.Isiolo.Kajiado.Kakamega.Kericho.Kiambu.Kilifi.Kirinyaga.Kisii.Kisumu.Kitui.Kwale.Laikipia.Lamu.Machakos.Makueni.Mandera.Marsabit.Meru.Migori.Mombasa.Murang'a.Nairobi.Nakuru.Nandi.Narok.Nyamira.Nyandarua.Nyeri.Samburu.Siaya.Taita-Taveta.Tana River.Tharaka-Nithi.Trans-Nzoia.Turkana.Uasin Gishu.Vihiga.Wajir.West Pokot";

export const KENYA_COUNTIES: readonly string[] = KENYA_COUNTY_TEXT.split('.');

export type IncidentCategory = (typeof INCIDENT_CATEGORIES)[number];
