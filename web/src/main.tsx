import { mountApp } from './mountApp';
import './styles.css';

const mountPoint = document.getElementById('root');
if (!mountPoint) {
  throw new Error('The page has no #root element to mount into');
}

mountApp(mountPoint);
