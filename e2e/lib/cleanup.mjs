/**
 * Collects the steps that undo what a test started and runs them, last first, when
 * the test ends, also when it fails. Every step runs even if an earlier one fails.
 */
export class CleanupScope {
  #steps = [];

  defer(step) {
    this.#steps.push(step);
  }

  async close() {
    const failures = [];
    while (this.#steps.length > 0) {
      const step = this.#steps.pop();
      try {
        await step();
      } catch (failure) {
        failures.push(failure);
      }
    }
    if (failures.length === 1) throw failures[0];
    if (failures.length > 1) throw new AggregateError(failures, 'several clean-up steps failed');
  }
}

/** A scope that the test context `t` closes after the test. */
export function cleanupScopeFor(t) {
  const scope = new CleanupScope();
  t.after(() => scope.close());
  return scope;
}
