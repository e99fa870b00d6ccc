// The small interface between the platform services and whatever shows the picture and brings
// the keys: a window, nothing at all (headless), or a browser canvas.
#pragma once

#include <chrono>
#include <string>

#include "platform/caption.h"
#include "platform/clock.h"
#include "platform/frame.h"

namespace tessal::platform {

class Backend {
 public:
  virtual ~Backend() = default;

  // Makes the display ready to show a graphics mode. Returns an empty text on success, else
  // the reason the display cannot show it.
  virtual std::string OpenDisplay() = 0;
  // Shows the picture in the given palette. Called only when the picture or palette changed.
  virtual void Present(const Pixels& pixels, const Palette& palette) = 0;
  // Moves every key that is waiting into the queue, in order, without waiting. Returns false
  // when the user asked to leave (closed the window, or the process was told to stop).
  virtual bool CollectKeys(KeyQueue& keys) = 0;
  // Called when the program polls and no key is waiting, after the picture is presented: waits,
  // without using the processor, until input of any kind (or a stop signal) may have arrived.
  // May return with nothing new; the program then polls again.
  virtual void WaitForInput() = 0;
  // Shows what the surroundings say of the puzzle on the board (window title, page line). A
  // backend with no surroundings ignores it.
  virtual void ShowCaption(const Caption& caption) { static_cast<void>(caption); }
  // The wall-clock time now, as the surroundings note the moments of the player's doings (read
  // at each such moment, never by a timer). A scripted backend may keep a clock of its own.
  virtual WallTime Now() { return SystemNow(); }
  // Closes whatever OpenDisplay opened. Safe to call more than once.
  virtual void Shutdown() = 0;
};

// The backend the services talk to. The entry point installs one before the program starts.
Backend& ActiveBackend();
void InstallBackend(Backend* backend);
bool HasBackend();

// Installs a backend for as long as it lives; on the way out shuts the backend down and puts
// back the backend that was installed before.
class ScopedBackend {
 public:
  explicit ScopedBackend(Backend& backend);
  ~ScopedBackend();
  ScopedBackend(const ScopedBackend&) = delete;
  ScopedBackend& operator=(const ScopedBackend&) = delete;

 private:
  Backend& backend_;
  Backend* previous_;
};

}  // namespace tessal::platform
