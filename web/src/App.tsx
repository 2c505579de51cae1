import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import type { IncidentCategory } from '@halvik/constants';
import { listIncidents, login, reportIncident } from './api/incidentService';
import { clearToken, getToken, setToken } from './api/tokenStorage';
import { DashboardView } from './DashboardView';
import { ReportView } from './ReportView';
import { SignInView } from './SignInView';
import type { Coords, Incident, View } from './types';
import { useLocale } from './useLocale';

const LOCATION_DENIED = 'Location permission denied';

function messageOf(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

export function App() {
  const { t, locale, setLocale } = useLocale();
  const [token, setSessionToken] = useState<string | null>(getToken);
  const [view, setView] = useState<View>('dashboard');
  const [incidents, setIncidents] = useState<Incident[]>([]);
  const [identifier, setIdentifier] = useState('');
  const [password, setPassword] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [category, setCategory] = useState<IncidentCategory | null>(null);
  const [description, setDescription] = useState('');
  const [coords, setCoords] = useState<Coords | null>(null);
  const [locError, setLocError] = useState('');

  // The token of this moment, not of the render that started a report: a report that
  // ends after Log out must not reload the list with the token signed out.
  const tokenNow = useRef(token);
  const changeToken = (next: string | null) => {
    tokenNow.current = next;
    setSessionToken(next);
  };

  // A refused or expired token reads as an empty list; only Log out leaves.
  const loadIncidents = useCallback(async () => {
    const current = tokenNow.current;
    if (!current) return;
    try {
      setIncidents(await listIncidents(current));
    } catch {
      setIncidents([]);
    }
  }, []);

  // Asked for during the commit, not after the first paint: a freshly started engine
  // spends a long while on its first layout (font matching), and the list need not wait.
  useLayoutEffect(() => {
    void loadIncidents();
  }, [token, loadIncidents]);

  useEffect(() => {
    if (view !== 'report' || !navigator.geolocation) return;
    navigator.geolocation.getCurrentPosition(
      (position) => setCoords({ lat: position.coords.latitude, lng: position.coords.longitude }),
      () => setLocError(LOCATION_DENIED),
    );
  }, [view]);

  async function signIn() {
    setBusy(true);
    setError('');
    try {
      const accessToken = await login(identifier, password);
      setToken(accessToken);
      changeToken(accessToken);
    } catch (failure) {
      setError(messageOf(failure));
    } finally {
      setBusy(false);
    }
  }

  async function submitReport() {
    if (!token || category === null || coords === null) return;
    setBusy(true);
    setError('');
    try {
      await reportIncident(token, { category, description, location: coords });
      setView('dashboard');
      void loadIncidents();
    } catch (failure) {
      setError(messageOf(failure));
    } finally {
      setBusy(false);
    }
  }

  function signOut() {
    clearToken();
    changeToken(null);
    setView('dashboard');
  }

  if (!token) {
    return (
      <SignInView
        t={t}
        identifier={identifier}
        password={password}
        busy={busy}
        error={error}
        onIdentifierChange={setIdentifier}
        onPasswordChange={setPassword}
        onSignIn={() => void signIn()}
      />
    );
  }

  if (view === 'report') {
    return (
      <ReportView
        t={t}
        category={category}
        description={description}
        coords={coords}
        locError={locError}
        busy={busy}
        error={error}
        onBack={() => setView('dashboard')}
        onSelectCategory={setCategory}
        onDescriptionChange={setDescription}
        onSubmit={() => void submitReport()}
      />
    );
  }

  return (
    <DashboardView
      t={t}
      locale={locale}
      incidents={incidents}
      onSwitchLocale={() => setLocale(locale === 'en' ? 'sw' : 'en')}
      onReport={() => setView('report')}
      onSignOut={signOut}
    />
  );
}
