// The browser backend: the picture on the page's canvas, the keys from the page's keyboard events.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/backend.h"

namespace tessal::platform {

// Talks to the page through the functions of web_canvas.js: the page's `Module.canvas` shows the
// picture and `Module.tessalKeys` holds the key texts the page took from its keyboard events.
class WebBackend : public Backend {
 public:
  std::string OpenDisplay() override;
  void Present(const Pixels& pixels, const Palette& palette) override;
  bool CollectKeys(KeyQueue& keys) override;
  // Gives the browser back its event loop (Asyncify) until the page brings a key or a click, so
  // that the page paints and then sleeps while the program waits.
  void WaitForInput() override;
  // The page's title and its puzzle line with the puzzle's link.
  void ShowCaption(const Caption& caption) override;
  void Shutdown() override;

 private:
  bool open_ = false;
  std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4> rgba_{};
};

}  // namespace tessal::platform
