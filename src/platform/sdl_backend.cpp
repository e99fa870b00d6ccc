// The window backend: the picture in an SDL2 window, crisp and at the 4:3 shape of a DOS monitor.
#include "platform/sdl_backend.h"

#include <SDL.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/internal/sdl_keys.h"
#include "platform/internal/window_fit.h"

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

// Window titles are UTF-8 ("Tessal generator — puzzle N"); SDL hands them to X through Xlib's
// text conversion, which takes them for UTF-8 only in a UTF-8 character locale (else the dash
// comes out garbled and the window manager's title stays as it was). The user's own locale when
// it is one, else C.UTF-8.
void UseUtf8CharacterLocale() {
  const char* locale = std::setlocale(LC_CTYPE, "");
  const auto isUtf8 = [](const char* name) {
    return name != nullptr &&
           (std::strstr(name, "UTF-8") != nullptr || std::strstr(name, "utf8") != nullptr ||
            std::strstr(name, "UTF8") != nullptr || std::strstr(name, "utf-8") != nullptr);
  };
  if (!isUtf8(locale)) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

// What the backend holds of SDL while its window is open.
struct SdlBackend::Window {
  bool sdlStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool hasPicture = false;
  std::array<std::uint32_t, kScreenWidth * kScreenHeight> argb{};
};

SdlBackend::SdlBackend(WindowOptions options)
    : options_(options), title_(kTitle), window_(std::make_unique<Window>()) {}

SdlBackend::~SdlBackend() {
  Shutdown();
}

std::string SdlBackend::OpenDisplay() {
  Window& w = *window_;
  if (w.window != nullptr) return {};
  UseUtf8CharacterLocale();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
  w.sdlStarted = true;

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
  w.window = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kScreenWidth * scale, PictureHeight(options_.aspect) * scale, flags);
  if (w.window == nullptr) {
    std::string reason = std::string("cannot open a window: ") + SDL_GetError();
    Shutdown();
    return reason;
  }
  SDL_SetWindowMinimumSize(w.window, kScreenWidth, PictureHeight(options_.aspect));
  w.renderer = SDL_CreateRenderer(w.window, -1, 0);
  if (w.renderer == nullptr) {
    std::string reason = std::string("cannot draw in the window: ") + SDL_GetError();
    Shutdown();
    return reason;
  }
  w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                kScreenWidth, kScreenHeight);
  if (w.texture == nullptr) {
    std::string reason = std::string("cannot draw in the window: ") + SDL_GetError();
    Shutdown();
    return reason;
  }
  SDL_StartTextInput();
  w.argb.fill(0xFF000000u);
  Draw();
  return {};
}

void SdlBackend::ShowCaption(const Caption& caption) {
  title_ = caption.title.empty() ? std::string(kTitle) : caption.title;
  if (window_->window != nullptr) SDL_SetWindowTitle(window_->window, title_.c_str());
}

std::string SdlBackend::Title() const {
  if (window_->window == nullptr) return {};
  return SDL_GetWindowTitle(window_->window);
}

void SdlBackend::Present(const Pixels& pixels, const Palette& palette) {
  Window& w = *window_;
  if (w.texture == nullptr) return;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb c = palette[pixels[i]];
    w.argb[i] = 0xFF000000u | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
  }
  SDL_UpdateTexture(w.texture, nullptr, w.argb.data(), kScreenWidth * 4);
  w.hasPicture = true;
  Draw();
}

void SdlBackend::Draw() {
  Window& w = *window_;
  if (w.renderer == nullptr) return;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(w.renderer, &width, &height);
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
  SDL_RenderClear(w.renderer);
  if (w.hasPicture) {
    const PictureRect fit = FitPicture(width, height, options_.aspect);
    const SDL_Rect target{fit.x, fit.y, fit.w, fit.h};
    SDL_RenderCopy(w.renderer, w.texture, nullptr, &target);
  }
  SDL_RenderPresent(w.renderer);
}

bool SdlBackend::CollectKeys(KeyQueue& keys) {
  if (!window_->sdlStarted) return true;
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
  if (window_->sdlStarted) SDL_Delay(kIdleWaitMs);
}

bool SdlBackend::IsOpen() const {
  return window_->window != nullptr;
}

std::uint32_t SdlBackend::WindowId() const {
  return window_->window != nullptr ? SDL_GetWindowID(window_->window) : 0;
}

bool SdlBackend::IsFullscreen() const {
  return window_->window != nullptr &&
         (SDL_GetWindowFlags(window_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::ToggleFullscreen() {
  if (window_->window == nullptr) return;
  SDL_SetWindowFullscreen(window_->window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Draw();
}

void SdlBackend::Shutdown() {
  Window& w = *window_;
  if (w.texture != nullptr) SDL_DestroyTexture(w.texture);
  if (w.renderer != nullptr) SDL_DestroyRenderer(w.renderer);
  if (w.window != nullptr) SDL_DestroyWindow(w.window);
  w.texture = nullptr;
  w.renderer = nullptr;
  w.window = nullptr;
  w.hasPicture = false;
  if (w.sdlStarted) SDL_Quit();
  w.sdlStarted = false;
}

}  // namespace tessal::platform
