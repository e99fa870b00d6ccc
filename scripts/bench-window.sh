#!/usr/bin/env bash
# Measures the game in its real window on a private Xvfb, as a new user starts it, and prints one
# figure a line: peak memory at the menu and after 10 puzzles, threads, wake-ups and processor
# while it waits at the menu and at a board, start to menu visible against a minimal SDL program
# (built here) that shows one frame through its window surface, key to changed picture, and
# whether any GL library is mapped.
# Usage: scripts/bench-window.sh [build-dir]; TESSAL_GAME=path measures another build of the game.
set -euo pipefail

build="${1:-build}"
game="${TESSAL_GAME:-$build/tessal}"
solver="$build/bench/tessal_solution_keys"
seed=4711
starts=11
idle_seconds=10

[ -x "$game" ] || { echo "error: $game not found; build first (make build)" >&2; exit 2; }
[ -x "$solver" ] || { echo "error: $solver not found; build with -DTESSAL_BENCH=ON" >&2; exit 2; }
for tool in Xvfb xdotool cc sdl2-config; do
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

# The minimal program: a window of the game's default size at 1920x1080, one frame drawn through
# its surface, then it waits for the window to be closed or a signal.
cat >"$workdir/minimal.c" <<'EOF'
#include <SDL.h>
int main(int argc, char **argv) {
  (void)argc; (void)argv;
  /* The window system's own image, as the game draws: no renderer (nor its probe of OpenGL). */
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window *w = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   1280, 960, SDL_WINDOW_RESIZABLE);
  if (w == NULL) return 1;
  SDL_Surface *s = SDL_GetWindowSurface(w);
  SDL_FillRect(s, NULL, SDL_MapRGB(s->format, 255, 255, 255));
  SDL_UpdateWindowSurface(w);
  SDL_Event e;
  while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {}
  SDL_Quit();
  return 0;
}
EOF

# The probe: starts a program and reports when its window first shows anything but black; or
# presses a key in a window and reports when its picture changes. Times in milliseconds.
cat >"$workdir/probe.c" <<'EOF'
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static Window window_of(Display *x, pid_t pid) {
  Atom pid_atom = XInternAtom(x, "_NET_WM_PID", False);
  Window root_return, parent, *children = NULL;
  unsigned int count = 0;
  Window found = 0;
  if (!XQueryTree(x, DefaultRootWindow(x), &root_return, &parent, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    Atom type; int format; unsigned long items, after; unsigned char *data = NULL;
    if (XGetWindowProperty(x, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success && data != NULL && items == 1) {
      XWindowAttributes a;
      if (*(unsigned long *)data == (unsigned long)pid && XGetWindowAttributes(x, children[i], &a)
          && a.map_state == IsViewable) found = children[i];
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

static int ignore_errors(Display *x, XErrorEvent *e) { (void)x; (void)e; return 0; }

/* The window's pixels, read through shared memory so that reading costs little. */
static XShmSegmentInfo shm;
static XImage *shot;

static int read_window(Display *x, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(x, w, &a)) return 0;
  if (shot == NULL || shot->width != a.width || shot->height != a.height) {
    if (shot != NULL) {
      XShmDetach(x, &shm);
      XDestroyImage(shot);
      shmdt(shm.shmaddr);
    }
    shot = XShmCreateImage(x, a.visual, a.depth, ZPixmap, NULL, &shm, a.width, a.height);
    shm.shmid = shmget(IPC_PRIVATE, shot->bytes_per_line * shot->height, IPC_CREAT | 0600);
    shm.shmaddr = shot->data = shmat(shm.shmid, NULL, 0);
    shm.readOnly = False;
    XShmAttach(x, &shm);
    shmctl(shm.shmid, IPC_RMID, NULL);
  }
  return XShmGetImage(x, w, shot, 0, 0, AllPlanes);
}

static size_t shot_size(void) { return (size_t)shot->bytes_per_line * shot->height; }

static int shows_anything(void) {
  const unsigned int *p = (const unsigned int *)shot->data;
  for (size_t i = 0; i < shot_size() / 4; ++i)
    if (p[i] & 0xFFFFFF) return 1;
  return 0;
}

int main(int argc, char **argv) {
  Display *x = XOpenDisplay(NULL);
  if (x == NULL) return 2;
  XSetErrorHandler(ignore_errors);
  if (argc >= 3 && strcmp(argv[1], "start") == 0) {
    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
      execv(argv[2], argv + 2);
      _exit(127);
    }
    for (;;) {
      Window w = window_of(x, pid);
      if (w != 0 && read_window(x, w) && shows_anything()) break;
      if (waitpid(pid, NULL, WNOHANG) == pid) return 1;
      if (now_ms() - start > 20000) return 1;
      usleep(500);
    }
    printf("%.2f\n", now_ms() - start);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    return 0;
  }
  if (argc == 4 && strcmp(argv[1], "key") == 0) {
    Window w = window_of(x, (pid_t)atoi(argv[2]));
    if (w == 0) return 1;
    KeyCode code = XKeysymToKeycode(x, XStringToKeysym(argv[3]));
    XSetInputFocus(x, w, RevertToParent, CurrentTime);
    if (!read_window(x, w)) return 1;
    char *before = malloc(shot_size());
    memcpy(before, shot->data, shot_size());
    const double start = now_ms();
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    XFlush(x);
    while (!read_window(x, w) || memcmp(before, shot->data, shot_size()) == 0) {
      if (now_ms() - start > 5000) return 1;
    }
    printf("%.2f\n", now_ms() - start);
    return 0;
  }
  fprintf(stderr, "usage: probe start PROGRAM [ARGS] | probe key PID KEYSYM\n");
  return 2;
}
EOF
cc -O2 -o "$workdir/minimal" "$workdir/minimal.c" $(sdl2-config --cflags --libs)
cc -O2 -o "$workdir/probe" "$workdir/probe.c" -lX11 -lXext -lXtst

# Xvfb picks a free display and writes its number to descriptor 3.
mkfifo "$workdir/displayfd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$workdir/displayfd" \
  >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 number <"$workdir/displayfd" || { echo "error: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$number"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Start to first picture, the game and the minimal program in turns.
for _ in $(seq "$starts"); do
  "$workdir/probe" start "$game" >>"$workdir/game-starts"
  "$workdir/probe" start "$workdir/minimal" >>"$workdir/minimal-starts"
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
menu_threads="$(status_field Threads)"
gl="$({ grep -oE '[^/ ]*(libGL|libEGL|libGLX|libgallium|_dri|swrast|libLLVM)[^/ ]*\.so[.0-9]*' \
      "/proc/$game_pid/maps" || true; } | sort -u | tr '\n' ' ')"

xdotool key 2
sleep 1
read -r board_wakeups board_cpu < <(idle)

# Key to changed picture: a piece key, its file and its rank, five times, each key changing the
# picture; all on rank 1, so never the solution. Then a key for the wrong verdict's redraw.
for key in 1 a 1 2 b 1 3 c 1 4 d 1 5 e 1; do
  "$workdir/probe" key "$game_pid" "$key" >>"$workdir/key-times"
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
after_threads="$(status_field Threads)"
xdotool key Escape
wait "$game_pid" || true
game_pid=""

kb_to_mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio="$(awk -v g="$game_start" -v m="$minimal_start" 'BEGIN { printf "%.2f", g / m }')"
echo "peak memory at the menu: $(kb_to_mb "$menu_peak") MB (VmHWM; target at most 30 MB)"
echo "peak memory after 10 puzzles: $(kb_to_mb "$after_peak") MB (target at most 30 MB)"
echo "threads: $menu_threads at the menu, $after_threads after 10 puzzles (target at most 4)"
echo "wake-ups at the menu: $menu_wakeups per second (context switches of all threads over ${idle_seconds} s; target at most 2)"
echo "wake-ups at a board: $board_wakeups per second (target at most 2)"
echo "processor at the menu: $menu_cpu% of one core over ${idle_seconds} s (target at most 0.1%)"
echo "processor at a board: $board_cpu% of one core over ${idle_seconds} s (target at most 0.1%)"
echo "start to menu visible: $ratio times the minimal SDL program (medians of $starts starts each, in turns: $game_start ms against $minimal_start ms; target at most 1.3)"
echo "key to changed picture: $key_time ms (median of 15 keys; target at most 10 ms)"
echo "GL libraries mapped: ${gl:-none}"
