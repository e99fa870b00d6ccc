// The browser backend: the picture on the page's canvas, the keys from the page's keyboard events.
#include "platform/web_backend.h"

#include <charconv>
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

// How keys.js hands over a click or tap: this prefix, then "X,Y", the picture pixel under it;
// and a right click, a long press or a tap with the Mark button down: the other prefix.
constexpr std::string_view kClickPrefix{"\0click ", 7};
constexpr std::string_view kMarkPrefix{"\0mark ", 6};

// Longer than any text the page hands over: one character in UTF-8, 0 and a code, or a click.
constexpr int kKeyBufferSize = 16;
static_assert(kClickPrefix.size() + sizeof("319,199") - 1 < kKeyBufferSize);

// A whole decimal number 0..limit - 1 from the start of the text, which then starts after it.
std::optional<int> Coordinate(std::string_view& text, int limit) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() || value < 0 || value >= limit) {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// The pixel of a click text from the page after its prefix; none for a malformed one.
std::optional<PicturePoint> PixelOfText(std::string_view text) {
  const auto x = Coordinate(text, kScreenWidth);
  if (!x || !text.starts_with(',')) return std::nullopt;
  text.remove_prefix(1);
  const auto y = Coordinate(text, kScreenHeight);
  if (!y || !text.empty()) return std::nullopt;
  return PicturePoint{*x, *y};
}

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
    // A click becomes the click it stands for (a malformed one means nothing); a key without a
    // character code comes as it is; a typed character comes in UTF-8 and is kept when code page
    // 437 has it.
    if (text.starts_with(kClickPrefix)) {
      if (const auto pixel = PixelOfText(text.substr(kClickPrefix.size()))) {
        keys.emplace_back(Click{*pixel});
      }
      continue;
    }
    if (text.starts_with(kMarkPrefix)) {
      if (const auto pixel = PixelOfText(text.substr(kMarkPrefix.size()))) {
        keys.emplace_back(RightClick{*pixel});
      }
      continue;
    }
    if (text[0] == '\0') {
      keys.emplace_back(std::string(text));
      continue;
    }
    for (char c : Cp437FromUtf8(text, std::nullopt)) keys.emplace_back(std::string(1, c));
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
