#!/usr/bin/env bash
# The real program under X: the window titled Halvik with a 1000 x 700 client area
# paints without setting up GL in the program's process (its screenshot is saved to look
# at; the journeys compare the views), its data folder is made for the user only and
# reused at the next start, and a close request ends the run with exit code 0.
# Usage: main_window_test.sh PROGRAM X_TEST_HELPER OUTPUT_DIR
program=$1 helper=$2 output=$3
source "$(dirname "$0")/gui_test_lib.sh"

# Parents of the data folder are missing too.
export HOME="$scratch/home"
export XDG_DATA_HOME="$scratch/xdg/missing/share"
data_folder="$XDG_DATA_HOME/org.halvik.halvik"

start() {
  "$program" >"$scratch/stdout" 2>"$scratch/stderr" &
  pid=$!
  started+=("$pid")
  # A search can end in an X error when another window goes away during it (the previous
  # run's), so the window is looked up until one search succeeds.
  wait_for 30 find_window || { cat "$scratch/stderr"; fail "no Halvik window"; }
}

find_window() { window=$(window_named Halvik "$pid") && [ -n "$window" ]; }

close_and_expect_exit_0() {
  "$helper" close "$window"
  wait_for_exit "$pid" 20 || fail "still running after its window was closed"
  [ "$exit_status" -eq 0 ] || { cat "$scratch/stderr"; fail "exit status $exit_status"; }
}

mode_of() { stat -c '%a' "$1"; }

# First start.
start
geometry=$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geometry" = "1000x700" ] || fail "client area is $geometry"
# The page needs a moment to be drawn after the window appears.
sleep 3
mkdir -p "$output"
"$helper" screenshot "$output/main-window.png"
[ -d "$data_folder" ] || fail "no data folder at $data_folder"
for folder in "$scratch/xdg/missing" "$XDG_DATA_HOME" "$data_folder"; do
  [ "$(mode_of "$folder")" = 700 ] || fail "$folder has mode $(mode_of "$folder")"
done
# The engine keeps its profile there.
wait_for 10 test -d "$data_folder/storage" || fail "the engine keeps no profile in the data folder"
# The page paints in software, so the toolkit sets up no GL of its own.
! grep -q libGLX_mesa "/proc/$pid/maps" || fail "the toolkit set up GLX"
close_and_expect_exit_0

# With the engine's compositing switched back on, it does (so the check above can see it).
NUVRO_ACCELERATED_COMPOSITING=true start
sleep 1
grep -q libGLX_mesa "/proc/$pid/maps" || fail "no GLX even with accelerated compositing"
close_and_expect_exit_0

# Second start: the same folder, with what was in it.
echo kept >"$data_folder/marker"
inode=$(stat -c '%i' "$data_folder")
start
close_and_expect_exit_0
[ "$(stat -c '%i' "$data_folder")" = "$inode" ] || fail "the data folder was made anew"
[ -f "$data_folder/marker" ] || fail "the data folder lost its contents"
[ "$(mode_of "$data_folder")" = 700 ] || fail "the data folder changed its mode"
echo "main window: passed"
