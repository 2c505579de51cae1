import { useCallback, useState } from 'react';
import { translations, type Locale, type TranslationKey } from '@halvik/design';

export type Translate = (key: TranslationKey) => string;

export function useLocale() {
  const [locale, setLocale] = useState<Locale>('en');
  const t = useCallback<Translate>((key) => translations[locale][key], [locale]);
  return { t, locale, setLocale };
}
