export const SERVICE_BASE: string = __HALVIK_SERVICE_BASE__;
