#!/usr/bin/env bash
# Measures the game in its real window on a private Xvfb, as a new user starts it, and prints one
# figure a line: peak memory at the menu and after 10 puzzles, and the program's own part of it
# (its heap, stack and data; the rest is code, shared with other programs, and the window's
# image), threads, wake-ups and processor while it waits at the menu and at a board, start to
# menu visible against a minimal SDL program (built here) that shows one frame through its window
# surface, key to changed picture, and whether any GL library is mapped. The minimal program and
# the probe are bench/minimal_window.c and bench/window_probe.c, built with the benchmarks.
# Usage: scripts/bench-window.sh [build-dir]; TESSAL_GAME=path measures another build of the game.
set -euo pipefail

build="${1:-build}"
game="${TESSAL_GAME:-$build/tessal}"
solver="$build/bench/tessal_solution_keys"
minimal="$build/bench/tessal_minimal_window"
probe="$build/bench/tessal_window_probe"
seed=4711
starts=11
idle_seconds=10

[ -x "$game" ] || { echo "error: $game not found; build first (make build)" >&2; exit 2; }
for program in "$solver" "$minimal" "$probe"; do
  [ -x "$program" ] || { echo "error: $program not found; build with -DTESSAL_BENCH=ON" >&2; exit 2; }
done
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "error: $tool is missing (make deps)" >&2; exit 2; }
done

workdir="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to descriptor 3.
mkfifo "$workdir/displayfd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$workdir/displayfd" \
  >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 number <"$workdir/displayfd" || { echo "error: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$number"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
# A new user's state folder, so that the puzzles played here go to a record of their own and never
# into the record of whoever runs the bench.
export XDG_STATE_HOME="$workdir/state"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Start to first picture, the game and the minimal program in turns.
for _ in $(seq "$starts"); do
  "$probe" start "$game" >>"$workdir/game-starts"
  "$probe" start "$minimal" >>"$workdir/minimal-starts"
done
game_start="$(median <"$workdir/game-starts")"
minimal_start="$(median <"$workdir/minimal-starts")"

"$game" --seed "$seed" </dev/null >/dev/null 2>"$workdir/game.log" &
game_pid=$!
window="$(timeout 15 xdotool search --sync --onlyvisible --pid "$game_pid" --name '^Tessal generator$' | head -n 1)" || {
  echo "error: the game's window did not appear" >&2
  cat "$workdir/game.log" >&2
  exit 2
}
xdotool windowfocus --sync "$window"

status_field() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$game_pid/status"; }
# Context switches of all the game's threads.
switches() {
  cat /proc/"$game_pid"/task/*/status | awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }'
}
# User plus system time of the game in clock ticks; the fields after the command name.
cpu_ticks() { sed 's/^.*) //' "/proc/$game_pid/stat" | awk '{ print $12 + $13 }'; }
ticks_per_second="$(getconf CLK_TCK)"

# Wake-ups per second and percent of one core over the idle time, on one line.
idle() {
  local s0 c0 t0 s1 c1 t1
  s0="$(switches)"; c0="$(cpu_ticks)"; t0="$(date +%s.%N)"
  sleep "$idle_seconds"
  s1="$(switches)"; c1="$(cpu_ticks)"; t1="$(date +%s.%N)"
  awk -v s="$((s1 - s0))" -v c="$((c1 - c0))" -v hz="$ticks_per_second" -v a="$t0" -v b="$t1" \
    'BEGIN { printf "%.1f %.2f\n", s / (b - a), 100 * c / hz / (b - a) }'
}

sleep 1  # let the menu settle
read -r menu_wakeups menu_cpu < <(idle)
menu_peak="$(status_field VmHWM)"
menu_own="$(status_field RssAnon)"
menu_threads="$(status_field Threads)"
gl="$({ grep -oE '[^/ ]*(libGL|libEGL|libGLX|libgallium|_dri|swrast|libLLVM)[^/ ]*\.so[.0-9]*' \
      "/proc/$game_pid/maps" || true; } | sort -u | tr '\n' ' ')"

xdotool key 2
sleep 1
read -r board_wakeups board_cpu < <(idle)

# Key to changed picture: a piece key, its file and its rank, five times, each key changing the
# picture; all on rank 1, so never the solution. Then a key for the wrong verdict's redraw.
for key in 1 a 1 2 b 1 3 c 1 4 d 1 5 e 1; do
  "$probe" key "$game_pid" "$key" >>"$workdir/key-times"
  sleep 0.05
done
key_time="$(median <"$workdir/key-times")"
xdotool key space
sleep 0.5

# Ten puzzles solved by their keys (the menu's 2 is already pressed).
keys="$("$solver" "$seed" 10)"
xdotool type --delay 15 "${keys#2}"
sleep 1
after_peak="$(status_field VmHWM)"
after_own="$(status_field RssAnon)"
after_threads="$(status_field Threads)"
xdotool key Escape
wait "$game_pid" || true
game_pid=""

kb_to_mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio="$(awk -v g="$game_start" -v m="$minimal_start" 'BEGIN { printf "%.2f", g / m }')"
echo "peak memory at the menu: $(kb_to_mb "$menu_peak") MB (VmHWM; target at most 30 MB)"
echo "peak memory after 10 puzzles: $(kb_to_mb "$after_peak") MB (target at most 30 MB)"
echo "own memory at the menu: $(kb_to_mb "$menu_own") MB, after 10 puzzles: $(kb_to_mb "$after_own") MB (RssAnon: heap, stack, data)"
echo "threads: $menu_threads at the menu, $after_threads after 10 puzzles (target at most 4)"
echo "wake-ups at the menu: $menu_wakeups per second (context switches of all threads over ${idle_seconds} s; target at most 2)"
echo "wake-ups at a board: $board_wakeups per second (target at most 2)"
echo "processor at the menu: $menu_cpu% of one core over ${idle_seconds} s (target at most 0.1%)"
echo "processor at a board: $board_cpu% of one core over ${idle_seconds} s (target at most 0.1%)"
echo "start to menu visible: $ratio times the minimal SDL program (medians of $starts starts each, in turns: $game_start ms against $minimal_start ms; target at most 1.3)"
echo "key to changed picture: $key_time ms (median of 15 keys; target at most 10 ms)"
echo "GL libraries mapped: ${gl:-none}"
