/* The window probe of scripts/bench-window.sh: starts a program and reports when its window first
   shows anything but black; or presses a key in a window and reports when its picture changes.
   Times in milliseconds. */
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

/* The monotonic clock does not jump when the system time is set, so differences between two calls
   hold. */
static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

/* Looks through the direct children of the root window for one whose _NET_WM_PID is pid and which
   is viewable. Returns 0 when there is none yet, so the start loop can simply ask again. */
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
      /* Xlib hands over 32-bit properties as an array of longs, also where a long has 64 bits,
         hence the cast. */
      if (*(unsigned long *)data == (unsigned long)pid && XGetWindowAttributes(x, children[i], &a)
          && a.map_state == IsViewable) found = children[i];
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

/* Xlib's default handler ends the process on an error. A window may vanish between being found and
   being read, and with this handler the failed call just returns. */
static int ignore_errors(Display *x, XErrorEvent *e) { (void)x; (void)e; return 0; }

/* The window's pixels, read through shared memory so that reading costs little. */
static XShmSegmentInfo shm;
/* Kept between calls: read_window makes a new image only when the window's size differs from the
   last one. */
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
    /* Marked for removal at once, the segment lives on until its last user detaches, so none is
       left over however the probe ends. */
    shmctl(shm.shmid, IPC_RMID, NULL);
  }
  return XShmGetImage(x, w, shot, 0, 0, AllPlanes);
}

static size_t shot_size(void) { return (size_t)shot->bytes_per_line * shot->height; }

/* Reads the pixels as 4-byte units and ignores the top byte, so 0xFF000000 counts as black. A
   successful read_window must come first, since shot is null before it. */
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
      /* The order matters: the window is read only once found, and its pixels are looked at only
         after a successful read. */
      if (w != 0 && read_window(x, w) && shows_anything()) break;
      if (waitpid(pid, NULL, WNOHANG) == pid) return 1;
      if (now_ms() - start > 20000) return 1;
      usleep(500);
    }
    printf("%.2f\n", now_ms() - start);
    /* A program that does not end on the signal (the minimal program once let one pass while it
       waited, and the bench hung) is killed after two seconds. */
    kill(pid, SIGTERM);
    const double stop = now_ms();
    /* WNOHANG keeps the wait from blocking, so the time limit can be checked. After SIGKILL a
       blocking wait is fine, as that signal cannot be caught or ignored. */
    while (waitpid(pid, NULL, WNOHANG) != pid) {
      if (now_ms() - stop > 2000) {
        kill(pid, SIGKILL);
        waitpid(pid, NULL, 0);
        break;
      }
      usleep(1000);
    }
    return 0;
  }
  if (argc == 4 && strcmp(argv[1], "key") == 0) {
    Window w = window_of(x, (pid_t)atoi(argv[2]));
    if (w == 0) return 1;
    KeyCode code = XKeysymToKeycode(x, XStringToKeysym(argv[3]));
    /* XTest events arrive like those of the real keyboard, at whichever window has the focus. */
    XSetInputFocus(x, w, RevertToParent, CurrentTime);
    if (!read_window(x, w)) return 1;
    /* The next read_window overwrites shot, so the picture before the key press has to be copied. */
    char *before = malloc(shot_size());
    memcpy(before, shot->data, shot_size());
    const double start = now_ms();
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    XFlush(x);
    /* Reads again without sleeping, so the time is as fine as one read of the window. A single
       changed byte ends the wait. */
    while (!read_window(x, w) || memcmp(before, shot->data, shot_size()) == 0) {
      if (now_ms() - start > 5000) return 1;
    }
    printf("%.2f\n", now_ms() - start);
    return 0;
  }
  fprintf(stderr, "usage: probe start PROGRAM [ARGS] | probe key PID KEYSYM\n");
  return 2;
}
