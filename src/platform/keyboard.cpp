// The keyboard service: a queue of key texts and ReadKey, the program's key poll.
#include "platform/keyboard.h"

#include "platform/backend.h"
#include "platform/end.h"
#include "platform/overlay.h"
#include "platform/port_input.h"
#include "platform/screen.h"

namespace tessal::platform {
namespace {

KeyQueue waiting;
std::uint64_t presentedVersion = ~std::uint64_t{0};

void Collect(Backend& backend) {
  if (!backend.CollectKeys(waiting) || StopRequested()) EndProgram();
}

// Presents what the player sees: the picture, with the port's panel over it while one is shown.
void PresentIfChanged(Backend& backend) {
  if (CurrentMode() == kStartScreen) return;
  if (ShownVersion() == presentedVersion) return;
  presentedVersion = ShownVersion();
  backend.Present(ShownPixels(), CurrentPalette());
}

}  // namespace

std::string ExtendedKey(char code) {
  return std::string{'\0', code};
}

std::string ReadKey() {
  if (ProgramEnded()) return {};
  Backend& backend = ActiveBackend();
  Collect(backend);
  if (ProgramEnded()) return {};
  if (auto key = TakeProgramKey(waiting)) return *std::move(key);
  PresentIfChanged(backend);
  backend.WaitForInput();
  if (ProgramEnded()) return {};
  Collect(backend);
  if (ProgramEnded()) return {};
  if (auto key = TakeProgramKey(waiting)) return *std::move(key);
  return {};
}

void ResetKeyboard() {
  waiting = KeyQueue();  // its memory too
  presentedVersion = ~std::uint64_t{0};
  ResetPortInput();
}

}  // namespace tessal::platform
