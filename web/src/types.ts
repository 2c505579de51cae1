export interface Coords {
  lat: number;
  lng: number;
}

export interface Incident {
  id: unknown;
  category: string;
  status: string;
}

export interface IncidentReport {
  category: string;
  description: string;
  location: Coords;
}

export type View = 'dashboard' | 'report';
