#!/usr/bin/env bash
# Measures the CPU the game uses while it waits for a key, in its window on a private Xvfb:
# at the start-up menu (target: at most 2% of one core) and, for information, at a puzzle.
# Usage: scripts/measure-idle-cpu.sh [build-dir] [seconds]. Exits 1 if the menu misses the target.
set -euo pipefail

build="${1:-build}"
seconds="${2:-5}"
game="$build/tessal"
target_percent=2

[ -x "$game" ] || { echo "error: $game not found; build first (make build)" >&2; exit 2; }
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
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$workdir/displayfd" \
  >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 number <"$workdir/displayfd" || { echo "error: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$number"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

"$game" </dev/null >/dev/null 2>"$workdir/game.log" &
game_pid=$!
window="$(timeout 15 xdotool search --sync --name '^Tessal generator$' | head -n 1)" || {
  echo "error: the game's window did not appear" >&2
  cat "$workdir/game.log" >&2
  exit 2
}

ticks_per_second="$(getconf CLK_TCK)"
# User plus system time of the game in clock ticks; the fields after the command name.
cpu_ticks() { sed 's/^.*) //' "/proc/$game_pid/stat" | awk '{ print $12 + $13 }'; }

# Percent of one core the game uses over the measuring time.
measure() {
  local before after start end
  before="$(cpu_ticks)"
  start="$(date +%s.%N)"
  sleep "$seconds"
  after="$(cpu_ticks)"
  end="$(date +%s.%N)"
  awk -v t="$((after - before))" -v hz="$ticks_per_second" -v s="$start" -v e="$end" \
    'BEGIN { printf "%.2f", 100 * t / hz / (e - s) }'
}

sleep 1  # let the window settle
menu="$(measure)"
echo "idle CPU at the menu:          ${menu}% of one core over ${seconds} s (target at most ${target_percent}%)"

xdotool windowfocus --sync "$window" key 2
sleep 1
puzzle="$(measure)"
echo "idle CPU at a puzzle (class 3): ${puzzle}% of one core over ${seconds} s"

xdotool key Escape
awk -v m="$menu" -v t="$target_percent" 'BEGIN { exit !(m <= t) }' || {
  echo "the menu uses more than ${target_percent}% of one core while it waits" >&2
  exit 1
}
