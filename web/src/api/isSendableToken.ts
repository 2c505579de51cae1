/**
 * Whether `Bearer <token>` reaches the service as it stands. fetch refuses header values
 * holding NUL, CR, LF or a code point above U+00FF, and strips trailing blanks and tabs.
 */
export function isSendableToken(token: string): boolean {
  return token !== '' && !/[\0\n\r\u0100-\uffff]/.test(token) && !/[\t ]$/.test(token);
}
