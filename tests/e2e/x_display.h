// A private X server for the window tests, and what a user does to a window on it: find it by
// its title, type on the keyboard, read its pixels back, ask it to close.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "e2e/picture.h"
#include "support/child_process.h"

namespace tessal::e2e {

inline constexpr int kDesktopWidth = 800;
inline constexpr int kDesktopHeight = 600;

// Xvfb on a display number of its own choosing (so tests can run side by side), one
// 800x600 24-bit screen, no window manager, and one connection to it.
class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  // Starts the server and connects. Throws std::runtime_error when that fails.
  void Start();

  // The display name, ":N", for DISPLAY.
  const std::string& Name() const { return name_; }
  ::Display* Connection() const { return connection_; }

 private:
  test::ChildProcess server_;
  std::string name_;
  ::Display* connection_ = nullptr;
};

// The geometry of a window's client area.
struct WindowSize {
  int width = 0;
  int height = 0;
};

// A top-level window on the server, seen from outside as a user's tools see it.
class XWindow {
 public:
  XWindow(::Display* connection, ::Window window, pid_t pid, std::string_view title)
      : x_(connection), window_(window), pid_(pid), title_(title) {}

  // Waits until a viewable window with this title belonging to the process appears. A window
  // may be replaced by a new one while the program sets up its drawing (SDL does that to get
  // a window fit for its renderer); reading the picture follows it to the new one.
  static std::optional<XWindow> WaitFor(::Display* connection, pid_t pid, std::string_view title,
                                        std::chrono::milliseconds limit);

  ::Window Id() const { return window_; }
  std::optional<WindowSize> Size() const;
  std::string Title() const;

  // A text property of the window as stored: the name of its type ("STRING", "UTF8_STRING")
  // and its bytes; nothing when the window has no such property.
  struct Text {
    std::string type;
    std::string bytes;
  };
  std::optional<Text> TextProperty(const char* name) const;

  // Gives the window the keyboard focus (there is no window manager to do it).
  void Focus();

  // Presses and releases the key of the keysym, with Shift held where the keysym needs it.
  void PressKey(unsigned long keysym);
  // One key press per character; letters, digits and punctuation of a US keyboard.
  void Type(std::string_view text);

  // The picture is shown with square pixels (--no-aspect), 320x200, not 4:3: ClickPicture and
  // Capture take its area of that shape.
  void UseSquarePixels() { squarePixels_ = true; }

  // Moves the pointer to the client-area point and presses and releases a button (1 the left,
  // 3 the right).
  void Click(int x, int y, unsigned button = 1);
  // Clicks where the window shows pixel (x, y) of the 320x200 picture, the picture taken to fill
  // the largest centred 4:3 area of the client area (8:5 with square pixels), as Capture reads
  // it.
  void ClickPicture(int x, int y, unsigned button = 1);

  // Asks the window to close, as a window manager does: a WM_DELETE_WINDOW client message.
  void RequestClose();

  // Moves the window to the top left corner of the screen and changes the size of its client
  // area.
  void Resize(int width, int height);

  // The window's pixels mapped back to the 320x200 picture: the picture is taken to fill the
  // largest centred 4:3 area of the client area, and each logical pixel is read at its centre.
  // Nothing if the window cannot be read (X reads only windows wholly on the screen).
  std::optional<Picture> Capture();
  // How many window pixels of the area (client-area coordinates) are not black.
  std::optional<int> CountNotBlack(int x, int y, int width, int height) const;

  // Reads the window until it shows the wanted picture; returns the last picture read, nothing
  // if the window could not be read at all. `matched` tells whether it showed it in time.
  std::optional<Picture> WaitForPicture(const Picture& wanted, std::chrono::milliseconds limit,
                                        bool& matched);

 private:
  // Finds the window again if it is no longer viewable; whether one is.
  bool Follow();

  ::Display* x_;
  ::Window window_;
  pid_t pid_;
  std::string title_;
  bool squarePixels_ = false;
};

}  // namespace tessal::e2e
