# Shared by the GUI test scripts: a private scratch folder, bounded waits, and the end of
# every process the test started.
set -euo pipefail

scratch=$(mktemp -d /tmp/nuvro-gui-test-XXXXXX)
started=()

cleanup() {
  for pid in "${started[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for SECONDS COMMAND...: runs the command until it succeeds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# wait_for_exit PID SECONDS: sets exit_status to the process's exit status, or fails when
# it runs on. Not for a subshell: only this shell can wait for its children.
wait_for_exit() {
  local pid=$1 deadline=$((SECONDS + $2))
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "process $pid still running" >&2
      return 1
    fi
    sleep 0.2
  done
  exit_status=0
  wait "$pid" || exit_status=$?
}

# The visible top-level window of the process with exactly this title. Windows of processes
# that just ended may still be on the display for a moment; the process id tells them apart.
window_named() {
  xdotool search --all --onlyvisible --pid "$2" --name "^$1\$" | head -1
}
