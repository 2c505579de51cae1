import { StrictMode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { App } from './App';

/**
 * Renders the application into `mountPoint` before returning. A plain `render` would
 * leave the first render to a later task, queued behind the document's own load events,
 * and with it the dashboard's list request.
 */
export function mountApp(mountPoint: Element): Root {
  const root = createRoot(mountPoint);
  flushSync(() => {
    root.render(
      <StrictMode>
        <App />
      </StrictMode>,
    );
  });
  return root;
}
