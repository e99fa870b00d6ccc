// A private X server for the window tests, and what a user does to a window on it: find it by
// its title, type on the keyboard, read its pixels back, ask it to close.
#include "e2e/x_display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tessal::e2e {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Starts Xvfb as a child process, connects to it through Xlib, and plays the user through the
// XTEST extension. XServer::Start must succeed before a window is looked up, and the server object
// must outlive its windows, since an XWindow only borrows the connection. WaitFor walks the window
// tree to make an XWindow; input then goes out as fake events, and pictures come back through
// XGetImage. ClickPicture and Capture share AreaOf, so a click lands on the spot that a capture
// reads for the same picture pixel. Capture may switch the object to a replacement window, which
// later calls then use.
constexpr milliseconds kServerStartLimit{10000};
// A user's key is held down for a moment; the pause also keeps the server's timestamps of
// neighbouring events apart, so that a repeated letter is not taken for auto-repeat.
constexpr milliseconds kKeyHold{8};

// Errors of requests on a window that has just gone are expected (the game may end at any
// time); they must not end the test process, which is Xlib's default.
int IgnoreXError(::Display*, XErrorEvent*) {
  // Xlib ignores this value. A call on a vanished window still shows its failure by a zero or null
  // result, which is what the callers test.
  return 0;
}

std::string FindInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // With "/usr/bin:/bin" the first end is 8 and the next start 9; then find gives npos, which min
  // cuts to 13, and start becomes 14, past the size, which ends the loop.
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  throw std::runtime_error(program + " is not installed (see scripts/packages.txt)");
}

// Reads the display number Xvfb writes to its -displayfd descriptor, up to the newline.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const auto deadline = Clock::now() + kServerStartLimit;
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    // This test must come before poll, for which a negative timeout means waiting without limit.
    if (left <= 0) throw std::runtime_error("Xvfb did not report its display in time");
    pollfd p{fd, POLLIN, 0};
    // A timeout and an interrupted call both go round again, where the time left is worked out
    // anew.
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    // End of file is seen only once no process holds the write end, so Start has to close its own
    // copy before calling this.
    if (n <= 0) throw std::runtime_error("Xvfb ended before reporting its display");
    if (c == '\n') return number;
    number.push_back(c);
  }
}

// Reads at most 1024 32-bit units (4096 bytes) of a property and returns a copy, so that the Xlib
// buffer is freed here. A property stored with another type comes back with its real format but no
// items, so callers must check the items before reading a value.
std::optional<std::vector<unsigned char>> Property(::Display* x, ::Window w, const char* name,
                                                   Atom type, int& format, unsigned long& items) {
  const Atom atom = XInternAtom(x, name, False);
  Atom actualType = None;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x, w, atom, 0, 1024, False, type, &actualType, &format, &items, &after,
                         &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  // Xlib hands out 32-bit items as C longs, 8 bytes each on a 64-bit system, so format / 8 would
  // give too short a length for them.
  const std::size_t bytes = format == 32 ? items * sizeof(long) : items * (format / 8);
  std::vector<unsigned char> copy(data, data + bytes);
  XFree(data);
  if (actualType == None) return std::nullopt;
  return copy;
}

std::optional<long> WindowPid(::Display* x, ::Window w) {
  int format = 0;
  unsigned long items = 0;
  auto data = Property(x, w, "_NET_WM_PID", XA_CARDINAL, format, items);
  if (!data || format != 32 || items < 1) return std::nullopt;
  long pid = 0;
  // The item is already a long in memory, and copying it avoids reading a byte buffer through a
  // long pointer.
  std::memcpy(&pid, data->data(), sizeof pid);
  return pid;
}

std::string WindowTitle(::Display* x, ::Window w) {
  int format = 0;
  unsigned long items = 0;
  const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
  // The UTF-8 title has precedence; the older WM_NAME is asked for only when this one cannot be
  // had.
  if (auto data = Property(x, w, "_NET_WM_NAME", utf8, format, items); data && format == 8) {
    return std::string(data->begin(), data->end());
  }
  char* name = nullptr;
  if (XFetchName(x, w, &name) != 0 && name != nullptr) {
    std::string title = name;
    XFree(name);
    return title;
  }
  return {};
}

// IsViewable asks for more than being mapped: the window's ancestors must be mapped too. A window
// that has gone counts as not viewable.
bool Viewable(::Display* x, ::Window w) {
  XWindowAttributes a{};
  return XGetWindowAttributes(x, w, &a) != 0 && a.map_state == IsViewable;
}

// Depth first, testing a window before its children, and stopping at the first match. A window
// that vanishes during the walk fails XQueryTree and is passed over like one without children.
std::optional<::Window> Search(::Display* x, ::Window w, pid_t pid, std::string_view title) {
  if (WindowTitle(x, w) == title && Viewable(x, w)) {
    const auto owner = WindowPid(x, w);
    // A window that names no process is accepted on its title alone; only a different pid rules it
    // out.
    if (!owner || *owner == pid) return w;
  }
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(x, w, &root, &parent, &children, &count) == 0) return std::nullopt;
  std::optional<::Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) found = Search(x, children[i], pid, title);
  if (children != nullptr) XFree(children);
  return found;
}

// Scales a colour field of any width to 0..255, rounded to nearest. With mask F800h the shift is
// 11 and top is 31, so a field value of 16 gives (4080 + 15) / 31 = 132; an 8-bit field comes out
// unchanged.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  // An empty mask would make top 0 and the division below fail.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long top = (1UL << bits) - 1;
  return static_cast<std::uint8_t>((value * 255 + top / 2) / top);
}

Rgb ColourOf(const XImage& image, unsigned long pixel) {
  return Rgb{Channel(pixel, image.red_mask), Channel(pixel, image.green_mask),
             Channel(pixel, image.blue_mask)};
}

// The largest centred area of the picture's 4:3 shape in a client area.
struct PictureArea {
  long left, top, width, height;
};

// The largest centred area of the picture's shape, 4:3 or with square pixels 8:5 (320x200),
// each side rounded to the nearest pixel.
PictureArea AreaOf(const WindowSize& size, bool squarePixels) {
  const long across = squarePixels ? 8 : 4;
  const long down = squarePixels ? 5 : 3;
  const long w = size.width;
  const long h = size.height;
  long areaW = w;
  long areaH = h;
  // Cross-multiplied to compare the shapes without fractions. A 1000x600 area at 4:3 has 3000 >
  // 2400, so the width shrinks to 800 with 100 left over on each side; 800x600 with square pixels
  // has 4000 < 4800, so the height becomes 500 with 50 above and below.
  if (w * down > h * across) {
    areaW = (h * across + down / 2) / down;
  } else {
    areaH = (w * down + across / 2) / across;
  }
  return {(w - areaW) / 2, (h - areaH) / 2, areaW, areaH};
}

}  // namespace

XServer::~XServer() {
  // The connection goes first, while the server still answers; Xlib ends the process when it finds
  // its connection broken.
  if (connection_ != nullptr) XCloseDisplay(connection_);
  server_.Stop(milliseconds(2000));
}

void XServer::Start() {
  // The handler holds for the whole process, not just for this connection.
  XSetErrorHandler(IgnoreXError);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string size = std::to_string(kDesktopWidth) + "x" + std::to_string(kDesktopHeight);
  try {
    // Xvfb is told to report on descriptor 3, and fds[1] is the pipe end handed over for that.
    // With -noreset the server keeps its state when its last client leaves.
    server_.Start(FindInPath("Xvfb"),
                  {"-displayfd", "3", "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"},
                  {}, fds[1]);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  // If this copy stayed open, a server that died early would show no end of file, and the reader
  // would sit out the full ten seconds.
  close(fds[1]);
  std::string number;
  try {
    number = ReadDisplayNumber(fds[0]);
  } catch (...) {
    close(fds[0]);
    // Replaces either message of ReadDisplayNumber with what the server itself printed, which is
    // more likely to tell the cause.
    throw std::runtime_error("Xvfb did not start: " + server_.ErrorOutput());
  }
  close(fds[0]);
  name_ = ":" + number;
  connection_ = XOpenDisplay(name_.c_str());
  if (connection_ == nullptr) throw std::runtime_error("cannot connect to Xvfb at " + name_);
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(connection_, &event, &error, &major, &minor)) {
    throw std::runtime_error("Xvfb has no XTEST extension");
  }
}

std::optional<XWindow> XWindow::WaitFor(::Display* connection, pid_t pid, std::string_view title,
                                        milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  const ::Window root = DefaultRootWindow(connection);
  // Searches at least once, even with a limit of zero.
  do {
    if (auto w = Search(connection, root, pid, title)) return XWindow(connection, *w, pid, title);
    std::this_thread::sleep_for(milliseconds(20));
  } while (Clock::now() < deadline);
  return std::nullopt;
}

std::optional<WindowSize> XWindow::Size() const {
  XWindowAttributes a{};
  if (XGetWindowAttributes(x_, window_, &a) == 0) return std::nullopt;
  return WindowSize{a.width, a.height};
}

std::string XWindow::Title() const {
  return WindowTitle(x_, window_);
}

std::optional<XWindow::Text> XWindow::TextProperty(const char* name) const {
  int format = 0;
  unsigned long items = 0;
  const Atom atom = XInternAtom(x_, name, False);
  Atom type = None;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x_, window_, atom, 0, 1024, False, AnyPropertyType, &type, &format, &items,
                         &after, &data) != Success ||
      type == None || data == nullptr) {
    if (data != nullptr) XFree(data);
    return std::nullopt;
  }
  Text text;
  // Bytes are taken only from 8-bit items; a property of another format still reports its type,
  // with empty bytes.
  text.bytes.assign(reinterpret_cast<const char*>(data), format == 8 ? items : 0);
  XFree(data);
  char* typeName = XGetAtomName(x_, type);
  text.type = typeName != nullptr ? typeName : "";
  if (typeName != nullptr) XFree(typeName);
  return text;
}

// The server refuses focus to a window that is not viewable, and that error is ignored, so call
// this once the window is shown.
void XWindow::Focus() {
  XSetInputFocus(x_, window_, RevertToPointerRoot, CurrentTime);
  XSync(x_, False);
}

// The fake events go to whichever window has the focus, not to window_, so Focus has to come
// first.
void XWindow::PressKey(unsigned long keysym) {
  const KeyCode code = XKeysymToKeycode(x_, keysym);
  if (code == 0) throw std::runtime_error("no key for keysym " + std::to_string(keysym));
  // Shift is needed when the keysym sits only on the key's second level: for XK_A the key's plain
  // level is XK_a and its shifted one XK_A.
  const bool shift =
      XkbKeycodeToKeysym(x_, code, 0, 0) != keysym && XkbKeycodeToKeysym(x_, code, 0, 1) == keysym;
  const KeyCode shiftCode = XKeysymToKeycode(x_, XK_Shift_L);
  auto send = [&](KeyCode key, bool down) {
    XTestFakeKeyEvent(x_, key, down ? True : False, CurrentTime);
    XSync(x_, False);
    std::this_thread::sleep_for(kKeyHold);
  };
  // Shift goes down before the key and up after it, so that it covers both of the key's events.
  if (shift) send(shiftCode, true);
  send(code, true);
  send(code, false);
  if (shift) send(shiftCode, false);
}

void XWindow::Type(std::string_view text) {
  for (char c : text) {
    unsigned long keysym = NoSymbol;
    switch (c) {
      case '\r':
        keysym = XK_Return;
        break;
      case '\x1b':
        keysym = XK_Escape;
        break;
      case ' ':
        keysym = XK_space;
        break;
      default:
        // Letters and digits are their own keysym names, so the character can be looked up
        // directly.
        keysym = XStringToKeysym(std::string(1, c).c_str());
        break;
    }
    // The characters before this one have already been typed when this throws.
    if (keysym == NoSymbol) throw std::runtime_error(std::string("no keysym for ") + c);
    PressKey(keysym);
  }
}

void XWindow::RequestClose() {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server sends the event to the client that created the window,
  // which is how protocol messages reach a program.
  XSendEvent(x_, window_, False, NoEventMask, &event);
  XSync(x_, False);
}

void XWindow::Resize(int width, int height) {
  // To the top left corner, so that the whole window stays on the screen and can be read.
  XMoveResizeWindow(x_, window_, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // Returns once the server has handled the request; the program may still have to draw at the new
  // size.
  XSync(x_, False);
}

void XWindow::Click(int x, int y, unsigned button) {
  int rootX = 0;
  int rootY = 0;
  ::Window child = 0;
  // XTEST moves the pointer in screen coordinates, so the client-area point is translated first.
  XTranslateCoordinates(x_, window_, DefaultRootWindow(x_), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(x_, DefaultScreen(x_), rootX, rootY, CurrentTime);
  XSync(x_, False);
  std::this_thread::sleep_for(kKeyHold);
  for (const Bool down : {True, False}) {
    XTestFakeButtonEvent(x_, button, down, CurrentTime);
    XSync(x_, False);
    std::this_thread::sleep_for(kKeyHold);
  }
}

void XWindow::ClickPicture(int x, int y, unsigned button) {
  const auto size = Size();
  if (!size) throw std::runtime_error("the window has no size to click in");
  const PictureArea area = AreaOf(*size, squarePixels_);
  // Aims at the middle of the scaled pixel: (2x + 1) / 2 pixels of area.width / 320 each. In an
  // 800-wide area x = 0 gives 800 / 640 = 1 and x = 319 gives 511200 / 640 = 798, so the result
  // stays inside the area.
  Click(static_cast<int>(area.left + (2L * x + 1) * area.width / (2L * platform::kScreenWidth)),
        static_cast<int>(area.top + (2L * y + 1) * area.height / (2L * platform::kScreenHeight)),
        button);
}

// When no replacement is found, window_ keeps its old value, so a later call can try again.
bool XWindow::Follow() {
  if (Viewable(x_, window_)) return true;
  const auto found = Search(x_, DefaultRootWindow(x_), pid_, title_);
  if (found) window_ = *found;
  return found.has_value();
}

std::optional<Picture> XWindow::Capture() {
  if (!Follow()) return std::nullopt;
  const auto size = Size();
  if (!size || size->width <= 0 || size->height <= 0) return std::nullopt;
  // The size may change after it was asked for; if the area no longer fits the window, the server
  // refuses and the result is null.
  XImage* image = XGetImage(x_, window_, 0, 0, static_cast<unsigned>(size->width),
                            static_cast<unsigned>(size->height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  const PictureArea area = AreaOf(*size, squarePixels_);
  const long left = area.left;
  const long top = area.top;
  const long areaW = area.width;
  const long areaH = area.height;
  Picture picture;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    const long wy = top + (2L * y + 1) * areaH / (2L * platform::kScreenHeight);
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const long wx = left + (2L * x + 1) * areaW / (2L * platform::kScreenWidth);
      picture.At(x, y) =
          ColourOf(*image, XGetPixel(image, static_cast<int>(wx), static_cast<int>(wy)));
    }
  }
  // Frees the pixel data along with the image.
  XDestroyImage(image);
  return picture;
}

std::optional<int> XWindow::CountNotBlack(int x, int y, int width, int height) const {
  // Works on window_ as it stands, without looking for a replacement. An area reaching outside the
  // window gives nothing, which differs from a count of 0.
  XImage* image = XGetImage(x_, window_, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  int count = 0;
  for (int dy = 0; dy < height; ++dy) {
    for (int dx = 0; dx < width; ++dx)
      count += ColourOf(*image, XGetPixel(image, dx, dy)) == kBlack ? 0 : 1;
  }
  XDestroyImage(image);
  return count;
}

// Captures at least once and asks for an exact match of the pictures. A failed capture does not
// wipe out the last good one, so on a timeout the caller can still see what was shown.
std::optional<Picture> XWindow::WaitForPicture(const Picture& wanted, milliseconds limit,
                                               bool& matched) {
  const auto deadline = Clock::now() + limit;
  std::optional<Picture> last;
  matched = false;
  do {
    if (auto shown = Capture()) {
      last = std::move(shown);
      if (*last == wanted) {
        matched = true;
        return last;
      }
    }
    std::this_thread::sleep_for(milliseconds(20));
  } while (Clock::now() < deadline);
  return last;
}

}  // namespace tessal::e2e
