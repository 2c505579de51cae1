#!/usr/bin/env bash
# The missing-runtime path: the dialog's texts and buttons, its link opening with the
# system's default handler, then the start-up failure report once the user closes it.
# Usage: missing_runtime_test.sh PROGRAM X_TEST_HELPER OUTPUT_DIR ok|escape|close
program=$1 helper=$2 output=$3 action=$4
source "$(dirname "$0")/gui_test_lib.sh"

# A default handler for https addresses that only records what it was given.
mkdir -p "$scratch/data/applications" "$scratch/config" "$scratch/empty-runtime"
cat >"$scratch/record-uri" <<SCRIPT
#!/bin/sh
echo "\$1" >>"$scratch/opened"
SCRIPT
chmod +x "$scratch/record-uri"
cat >"$scratch/data/applications/nuvro-test-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Test browser
Exec=$scratch/record-uri %u
MimeType=x-scheme-handler/https;
DESKTOP
printf '[Default Applications]\nx-scheme-handler/https=nuvro-test-browser.desktop\n' \
  >"$scratch/config/mimeapps.list"

HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
  "$program" "$scratch/empty-runtime" >"$scratch/report" 2>"$scratch/stderr" &
pid=$!
started+=("$pid")

wait_for 30 grep -q '^ready ' "$scratch/report" || { cat "$scratch/report" "$scratch/stderr"; fail "no dialog"; }
cat "$scratch/report"

expect_line() {
  grep -qxF -- "$1" "$scratch/report" || fail "dialog report lacks: $1"
}
url=https://packages.debian.org/bookworm/libwebkit2gtk-4.1-0
expect_line "main-window: shown"
expect_line "title: Error"
expect_line "modal: yes"
expect_line "icon: dialog-error"
expect_line "text: Could not find the WebKitGTK runtime.\n\nMake sure it is installed or download it from $url\n\nYou may have it installed on another user account, but it is not available for this one.\n"
expect_line "buttons: OK"
expect_line "link: $url"
expect_line "link-activated: handled"

wait_for 10 grep -qxF "$url" "$scratch/opened" || fail "the link did not reach the default handler"
sleep 0.5
# Looked up until one search succeeds: a search can end in an X error when another
# window goes away during it. A closed dialog never comes back.
dialog_shown() { [ -n "$(window_named Error "$pid")" ]; }
wait_for 5 dialog_shown || fail "the dialog closed when its link was followed"
mkdir -p "$output"
"$helper" screenshot "$output/missing-runtime-dialog.png"

dialog=$(awk '/^ready /{print $2}' "$scratch/report")
case "$action" in
  ok)
    read -r x y < <(awk '/^ok-button: /{print $2, $3}' "$scratch/report")
    xdotool mousemove "$x" "$y" click 1
    ;;
  escape)
    xdotool windowfocus "$dialog"
    sleep 0.3
    xdotool key Escape
    ;;
  close)
    "$helper" close "$dialog"
    ;;
esac

wait_for_exit "$pid" 15 || fail "still running after the dialog was closed"
cat "$scratch/stderr"
# An abort: 128 + SIGABRT.
[ "$exit_status" -eq 134 ] || fail "exit status $exit_status, expected an abort (134)"
grep -q "^thread 'main' ([0-9]*) panicked at window/gtk/run_gtk\.cpp:[0-9]*:[0-9]*:\$" "$scratch/stderr" ||
  fail "no failure report header"
grep -qxF "Failed to setup app: runtime error: Could not find the webview runtime, make sure it is installed" \
  "$scratch/stderr" || fail "no start-up failure message"
[ -d "$scratch/data/org.halvik.halvik" ] || fail "the data folder was not made before the check"
echo "missing runtime ($action): passed"
