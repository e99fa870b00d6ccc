// The browser backend: the picture on the page's canvas, the keys from the page's keyboard events.
#include "platform/web_backend.h"

#include <optional>
#include <string_view>

#include "platform/internal/cp437.h"

// Implemented in web_canvas.js.
extern "C" {
int tessal_canvas_open(int width, int height);
void tessal_canvas_present(const std::uint8_t* rgba);
void tessal_canvas_close();
int tessal_keys_next(char* buffer, int capacity);
void tessal_page_caption(int puzzle, const char* title, const char* label);
void tessal_wait_for_input();
}

namespace tessal::platform {
namespace {

// Longer than any key text the page hands over: one character in UTF-8, 0 and a code, or a
// click's text.
constexpr int kKeyBufferSize = 16;
static_assert(sizeof("\0click 319,199") - 1 < kKeyBufferSize);

}  // namespace

std::string WebBackend::OpenDisplay() {
  if (open_) return {};
  if (tessal_canvas_open(kScreenWidth, kScreenHeight) == 0) {
    return "the page has no canvas to draw on";
  }
  open_ = true;
  return {};
}

void WebBackend::Present(const Pixels& pixels, const Palette& palette) {
  if (!open_) return;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb c = palette[pixels[i]];
    rgba_[4 * i] = c.r;
    rgba_[4 * i + 1] = c.g;
    rgba_[4 * i + 2] = c.b;
    rgba_[4 * i + 3] = 0xFF;
  }
  tessal_canvas_present(rgba_.data());
}

bool WebBackend::CollectKeys(KeyQueue& keys) {
  char buffer[kKeyBufferSize];
  for (;;) {
    const int length = tessal_keys_next(buffer, kKeyBufferSize);
    if (length < 0) return true;
    const std::string_view text(buffer, static_cast<std::size_t>(length));
    if (text.empty()) continue;
    // A key without a character code comes as it is; a typed character comes in UTF-8 and is
    // kept when code page 437 has it.
    if (text[0] == '\0') {
      keys.emplace_back(text);
      continue;
    }
    for (char c : Cp437FromUtf8(text, std::nullopt)) keys.emplace_back(1, c);
  }
}

void WebBackend::WaitForInput() {
  tessal_wait_for_input();
}

void WebBackend::ShowCaption(const Caption& caption) {
  tessal_page_caption(caption.puzzle, caption.title.c_str(), caption.label.c_str());
}

void WebBackend::Shutdown() {
  if (open_) tessal_canvas_close();
  open_ = false;
}

}  // namespace tessal::platform
