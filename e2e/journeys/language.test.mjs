import assert from 'node:assert/strict';
import { DEMO_IDENTIFIER, DEMO_PASSWORD } from '../lib/config.mjs';
import { SELECTORS, click, saveScreenshot, signIn, startHalvik, waitForView } from '../lib/halvik.mjs';
import { journey } from '../lib/journey.mjs';
import { freshDataHome } from '../lib/program.mjs';
import { startIncidentService } from '../lib/service.mjs';
import { waitFor } from '../lib/wait.mjs';

// Labels in each language.
const DASHBOARD_LABELS = [
  { selector: 'main.shell header .eyebrow', en: 'Halvik', sw: 'Halvik' },
  { selector: 'main.shell header h2', en: 'Every Second Matters', sw: 'Kila Sekunde Ni Muhimu' },
  { selector: 'main.shell .sos-hint', en: 'Report an incident', sw: 'Halvik tukio' },
  { selector: 'main.shell h3.section', en: 'My incidents', sw: 'Matukio yangu' },
  { selector: 'main.shell .grid .tile:nth-child(1)', en: 'Nearby services', sw: 'Huduma za karibu' },
  { selector: 'main.shell .grid .tile:nth-child(2)', en: 'Safety map', sw: 'Ramani ya usalama' },
  { selector: 'main.shell .grid .tile:nth-child(3)', en: 'Warnings', sw: 'Tahadhari' },
  { selector: 'main.shell .grid .tile:nth-child(4)', en: 'Trusted contacts', sw: 'Watu wa kuaminika' },
  { selector: SELECTORS.signOut, en: 'Log out', sw: 'Ondoka' },
  // The button names the language that a press switches to.
  { selector: SELECTORS.languageButton, en: 'SW', sw: 'EN' },
];
const SIGN_IN_LABELS = [
  { selector: 'main.auth .tagline', en: 'Every Second Matters', sw: 'Kila Sekunde Ni Muhimu' },
  { selector: SELECTORS.logIn, en: 'Log in', sw: 'Ingia' },
];

// Compared as written in the page: the stylesheet changes the case of some.
async function labelsIn(session, labels, language) {
  const texts = await session.execute(
    'return arguments[0].map((selector) => document.querySelector(selector)?.textContent ?? null);',
    labels.map((label) => label.selector));
  return labels.map((label, index) => ({ selector: label.selector, text: texts[index], matches: texts[index] === label[language] }));
}

async function waitForLanguage(session, labels, language) {
  await waitFor(`the ${language} labels`, async () => {
    const wrong = (await labelsIn(session, labels, language)).filter((label) => !label.matches);
    if (wrong.length > 0) throw new Error(`shown: ${JSON.stringify(wrong)}`);
    return true;
  });
}

journey('the language button switches to Swahili and back, and the choice holds after signing out', async ({ scope }) => {
  await startIncidentService(scope);
  const dataHome = await freshDataHome(scope);
  const { session } = await startHalvik(scope, { dataHome, logName: 'language' });
  await waitForLanguage(session, SIGN_IN_LABELS, 'en');
  await signIn(session, DEMO_IDENTIFIER, DEMO_PASSWORD);
  await waitForView(session, 'dashboard');
  await waitForLanguage(session, DASHBOARD_LABELS, 'en');

  await click(session, SELECTORS.languageButton);
  await waitForLanguage(session, DASHBOARD_LABELS, 'sw');
  await saveScreenshot(session, 'dashboard-swahili');

  await click(session, SELECTORS.languageButton);
  await waitForLanguage(session, DASHBOARD_LABELS, 'en');

  await click(session, SELECTORS.languageButton);
  await waitForLanguage(session, DASHBOARD_LABELS, 'sw');
  await click(session, SELECTORS.signOut);
  await waitForView(session, 'sign-in');
  assert.deepEqual(
    (await labelsIn(session, SIGN_IN_LABELS, 'sw')).filter((label) => !label.matches),
    [],
    'the sign-in view keeps Swahili',
  );
  await saveScreenshot(session, 'sign-in-swahili');
});
