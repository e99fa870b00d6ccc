// The window backend: the picture in an SDL2 window, crisp and at the 4:3 shape of a DOS monitor.
#include "platform/sdl_backend.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/sdl_keys.h"

namespace tessal::platform {
namespace {

constexpr char kTitle[] = "Tessal generator";
constexpr int kIdleWaitMs = 10;

// SDL drivers that show nothing. Taken only when the user asked for them by name.
bool IsInvisibleDriver(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy";
}

bool UserAskedForDriver(std::string_view driver) {
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return requested != nullptr && driver == requested;
}

}  // namespace

int PictureHeight(bool aspect) {
  return aspect ? 240 : kScreenHeight;
}

SDL_Rect FitPicture(int outputWidth, int outputHeight, bool aspect) {
  const int shapeW = kScreenWidth;
  const int shapeH = PictureHeight(aspect);
  SDL_Rect r{};
  if (static_cast<long>(outputWidth) * shapeH > static_cast<long>(outputHeight) * shapeW) {
    r.h = outputHeight;
    r.w = static_cast<int>((static_cast<long>(outputHeight) * shapeW + shapeH / 2) / shapeH);
  } else {
    r.w = outputWidth;
    r.h = static_cast<int>((static_cast<long>(outputWidth) * shapeH + shapeW / 2) / shapeW);
  }
  r.x = (outputWidth - r.w) / 2;
  r.y = (outputHeight - r.h) / 2;
  return r;
}

int DefaultScale(int usableWidth, int usableHeight, bool aspect) {
  const int byWidth = usableWidth * 9 / 10 / kScreenWidth;
  const int byHeight = usableHeight * 9 / 10 / PictureHeight(aspect);
  return std::max(1, std::min(byWidth, byHeight));
}

std::string SdlBackend::OpenDisplay() {
  if (window_ != nullptr) return {};
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
  sdlStarted_ = true;

  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || (IsInvisibleDriver(driver) && !UserAskedForDriver(driver))) {
    Shutdown();
    return "no display (set DISPLAY or WAYLAND_DISPLAY to show the window)";
  }

  SDL_Rect usable{0, 0, 1024, 768};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 1024, 768};
  const int scale =
      options_.scale > 0 ? options_.scale : DefaultScale(usable.w, usable.h, options_.aspect);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, PictureHeight(options_.aspect) * scale, flags);
  if (window_ == nullptr) {
    std::string reason = std::string("cannot open a window: ") + SDL_GetError();
    Shutdown();
    return reason;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, PictureHeight(options_.aspect));
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    std::string reason = std::string("cannot draw in the window: ") + SDL_GetError();
    Shutdown();
    return reason;
  }
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) {
    std::string reason = std::string("cannot draw in the window: ") + SDL_GetError();
    Shutdown();
    return reason;
  }
  SDL_StartTextInput();
  argb_.fill(0xFF000000u);
  Draw();
  return {};
}

void SdlBackend::Present(const Pixels& pixels, const Palette& palette) {
  if (texture_ == nullptr) return;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb c = palette[pixels[i]];
    argb_[i] = 0xFF000000u | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
  }
  SDL_UpdateTexture(texture_, nullptr, argb_.data(), kScreenWidth * 4);
  hasPicture_ = true;
  Draw();
}

void SdlBackend::Draw() {
  if (renderer_ == nullptr) return;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (hasPicture_) {
    const SDL_Rect target = FitPicture(w, h, options_.aspect);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

bool SdlBackend::CollectKeys(KeyQueue& keys) {
  if (!sdlStarted_) return true;
  bool redraw = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED) {
          redraw = true;
        }
        break;
      case SDL_KEYDOWN:
        if (IsFullscreenToggle(event.key)) {
          if (event.key.repeat == 0) ToggleFullscreen();
          break;
        }
        [[fallthrough]];
      default:
        for (auto& key : KeyTextsFromEvent(event)) keys.push_back(std::move(key));
        break;
    }
  }
  if (redraw) Draw();
  return true;
}

// A plain sleep rather than SDL_WaitEventTimeout: SDL 2.26 wakes that wait by sending an event
// to the window over a second X connection, which races with the window being destroyed after
// a close and can end the process with an X error. A key waits at most this long.
void SdlBackend::WaitBriefly() {
  if (sdlStarted_) SDL_Delay(kIdleWaitMs);
}

bool SdlBackend::IsFullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::ToggleFullscreen() {
  if (window_ == nullptr) return;
  SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Draw();
}

void SdlBackend::Shutdown() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  hasPicture_ = false;
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}

}  // namespace tessal::platform
