import { INCIDENT_CATEGORIES, type IncidentCategory } from '@halvik/constants';
import { categoryName } from './categoryName';
import type { Coords } from './types';
import type { Translate } from './useLocale';

interface ReportViewProps {
  t: Translate;
  category: IncidentCategory | null;
  description: string;
  coords: Coords | null;
  locError: string;
  busy: boolean;
  error: string;
  onBack: () => void;
  onSelectCategory: (category: IncidentCategory) => void;
  onDescriptionChange: (value: string) => void;
  onSubmit: () => void;
}

function positionText(coords: Coords | null, locError: string): string {
  if (coords) return `${coords.lat.toFixed(4)}, ${coords.lng.toFixed(4)}`;
  return locError || 'Locating…';
}

export function ReportView({
  t,
  category,
  description,
  coords,
  locError,
  busy,
  error,
  onBack,
  onSelectCategory,
  onDescriptionChange,
  onSubmit,
}: ReportViewProps) {
  return (
    <main className="shell">
      <header className="topbar">
        <button className="ghost" onClick={onBack}>
          {`← ${t('myIncidents')}`}
        </button>
        <h2>{t('reportIncident')}</h2>
        <span />
      </header>
      <div className="chips">
        {INCIDENT_CATEGORIES.map((value) => (
          <button
            key={value}
            className={value === category ? 'chip chip-active' : 'chip'}
            onClick={() => onSelectCategory(value)}
          >
            {categoryName(value)}
          </button>
        ))}
      </div>
      <textarea
        placeholder="Short description (optional)"
        rows={3}
        value={description}
        onChange={(event) => onDescriptionChange(event.target.value)}
      />
      <div className="loc">
        <span className="muted">{t('location')}</span>
        <span>{positionText(coords, locError)}</span>
      </div>
      <button disabled={busy || category === null || coords === null} onClick={onSubmit}>
        {t('submit')}
      </button>
      {error && <p className="error">{error}</p>}
    </main>
  );
}
