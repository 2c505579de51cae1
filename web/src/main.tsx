import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import './styles.css';

const mountPoint = document.getElementById('root');
if (!mountPoint) {
  throw new Error('The page has no #root element to mount into');
}

createRoot(mountPoint).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
