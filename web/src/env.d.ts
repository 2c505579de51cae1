/// <reference types="vite/client" />

// Base address of the incident service, fixed when the page is built.
declare const __HALVIK_SERVICE_BASE__: string;
