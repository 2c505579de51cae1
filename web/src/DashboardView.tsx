import type { Locale } from '@halvik/design';
import { categoryName } from './categoryName';
import type { Incident } from './types';
import type { Translate } from './useLocale';

interface DashboardViewProps {
  t: Translate;
  locale: Locale;
  incidents: Incident[];
  onSwitchLocale: () => void;
  onReport: () => void;
  onSignOut: () => void;
}

export function DashboardView({ t, locale, incidents, onSwitchLocale, onReport, onSignOut }: DashboardViewProps) {
  return (
    <main className="shell">
      <header className="topbar">
        <div>
          <p className="eyebrow">{t('appName')}</p>
          <h2>{t('tagline')}</h2>
        </div>
        {/* Names the language that a press switches to. */}
        <button className="ghost" onClick={onSwitchLocale}>
          {locale === 'en' ? 'SW' : 'EN'}
        </button>
      </header>
      <button className="sos" onClick={onReport}>
        <span className="sos-label">{t('sos')}</span>
        <span className="sos-hint">{t('reportIncident')}</span>
      </button>
      <nav className="grid">
        <div className="tile">{t('nearbyServices')}</div>
        <div className="tile">{t('safetyMap')}</div>
        <div className="tile">{t('warnings')}</div>
        <div className="tile">{t('trustedContacts')}</div>
      </nav>
      <h3 className="section">{t('myIncidents')}</h3>
      <ul className="list">
        {incidents.length === 0 ? (
          <li className="empty">No incidents yet — SOS creates a real report.</li>
        ) : (
          // Keyed by position: ids may repeat or be missing, and equal keys would leave rows of an earlier list behind.
          incidents.map((incident, position) => (
            <li key={position}>
              <span className="capitalize">{categoryName(incident.category)}</span>
              <span className="status">{incident.status}</span>
            </li>
          ))
        )}
      </ul>
      <button className="logout" onClick={onSignOut}>
        {t('logout')}
      </button>
    </main>
  );
}
