// The keyboard service: a queue of key texts and ReadKey, which never waits.
#include "platform/keyboard.h"

#include "platform/backend.h"
#include "platform/end.h"
#include "platform/screen.h"

namespace tessal::platform {
namespace {

KeyQueue waiting;
std::uint64_t presentedVersion = ~std::uint64_t{0};

void Collect(Backend& backend) {
  if (!backend.CollectKeys(waiting) || StopRequested()) EndProgram();
}

void PresentIfChanged(Backend& backend) {
  if (CurrentMode() == kStartScreen) return;
  if (PictureVersion() == presentedVersion) return;
  presentedVersion = PictureVersion();
  backend.Present(ScreenPixels(), CurrentPalette());
}

std::string Pop() {
  std::string key = std::move(waiting.front());
  waiting.pop_front();
  return key;
}

}  // namespace

std::string ExtendedKey(char code) {
  return std::string{'\0', code};
}

std::string ReadKey() {
  Backend& backend = ActiveBackend();
  Collect(backend);
  if (!waiting.empty()) return Pop();
  PresentIfChanged(backend);
  backend.WaitBriefly();
  Collect(backend);
  if (!waiting.empty()) return Pop();
  return {};
}

void ResetKeyboard() {
  waiting.clear();
  presentedVersion = ~std::uint64_t{0};
}

}  // namespace tessal::platform
