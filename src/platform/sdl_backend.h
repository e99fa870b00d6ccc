// The window backend: the picture in an SDL2 window, crisp and at the 4:3 shape of a DOS monitor,
// drawn into the window's own surface (no GPU), waiting for input without using the processor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"

namespace tessal::platform {

struct WindowOptions {
  int scale = 0;            // window size in multiples of 320 pixels; 0 fits the desktop
  bool fullscreen = false;  // start in fullscreen
  bool aspect = true;       // 4:3 (each pixel 1.2 times as tall as wide); false: square pixels
};

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(WindowOptions options = {});
  ~SdlBackend() override;

  std::string OpenDisplay() override;
  void Present(const Pixels& pixels, const Palette& palette) override;
  bool CollectKeys(KeyQueue& keys) override;
  void WaitForInput() override;
  // The caption's title becomes the window's title.
  void ShowCaption(const Caption& caption) override;
  void Shutdown() override;

  bool IsOpen() const;
  // The window's id in the window system's events; 0 while no window is open.
  std::uint32_t WindowId() const;
  bool IsFullscreen() const;
  // The window's title as the window system has it; empty while no window is open.
  std::string Title() const;
  void ToggleFullscreen();

 private:
  struct State;  // everything SDL, in sdl_backend.cpp

  // Draws the picture into the window: the window rows that show the picture rows of `rows`
  // (runs of first and end row), or the whole window when the rows are not given or the window's
  // surface does not hold the rest of the picture.
  void Draw(const std::vector<std::pair<int, int>>* rows = nullptr);

  WindowOptions options_;
  std::string title_;
  std::unique_ptr<State> state_;
};

}  // namespace tessal::platform
