// The window backend: the picture in an SDL2 window, crisp and at the 4:3 shape of a DOS monitor.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/backend.h"

namespace tessal::platform {

struct WindowOptions {
  int scale = 0;            // window size in multiples of 320 pixels; 0 fits the desktop
  bool fullscreen = false;  // start in fullscreen
  bool aspect = true;       // 4:3 (each pixel 1.2 times as tall as wide); false: square pixels
};

// The height of the shown picture for 200 rows: 240 at 4:3, 200 with square pixels.
int PictureHeight(bool aspect);
// The largest placement of the picture in an output of the given size, centred, keeping its
// shape; the rest of the output stays black.
SDL_Rect FitPicture(int outputWidth, int outputHeight, bool aspect);
// The default scale: the largest whole multiple whose window fits in nine tenths of the area.
int DefaultScale(int usableWidth, int usableHeight, bool aspect);

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(WindowOptions options = {}) : options_(options) {}
  ~SdlBackend() override { Shutdown(); }

  std::string OpenDisplay() override;
  void Present(const Pixels& pixels, const Palette& palette) override;
  bool CollectKeys(KeyQueue& keys) override;
  void WaitBriefly() override;
  void Shutdown() override;

  SDL_Window* Window() const { return window_; }
  bool IsFullscreen() const;
  void ToggleFullscreen();

 private:
  void Draw();

  WindowOptions options_;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool hasPicture_ = false;
  std::array<std::uint32_t, kScreenWidth * kScreenHeight> argb_{};
};

}  // namespace tessal::platform
