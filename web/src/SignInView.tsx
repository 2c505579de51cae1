import type { Translate } from './useLocale';

interface SignInViewProps {
  t: Translate;
  identifier: string;
  password: string;
  busy: boolean;
  error: string;
  onIdentifierChange: (value: string) => void;
  onPasswordChange: (value: string) => void;
  onSignIn: () => void;
}

export function SignInView({
  t,
  identifier,
  password,
  busy,
  error,
  onIdentifierChange,
  onPasswordChange,
  onSignIn,
}: SignInViewProps) {
  return (
    <main className="auth">
      <div className="brand">
        <div className="mark">H</div>
        <h1>{t('appName')}</h1>
        <p className="tagline">{t('tagline')}</p>
      </div>
      <div className="card">
        <input
          placeholder="Email or phone"
          value={identifier}
          onChange={(event) => onIdentifierChange(event.target.value)}
        />
        <input
          type="password"
          placeholder="Password"
          value={password}
          onChange={(event) => onPasswordChange(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') onSignIn();
          }}
        />
        <button disabled={busy} onClick={onSignIn}>
          {t('login')}
        </button>
        {error && <p className="error">{error}</p>}
      </div>
    </main>
  );
}
