// The window backend: the picture in an SDL2 window, crisp and at the 4:3 shape of a DOS monitor,
// drawn into the window's own surface (no GPU), waiting for input without using the processor.
#include "platform/sdl_backend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/end.h"
#include "platform/internal/scaler.h"
#include "platform/internal/sdl_keys.h"
#include "platform/internal/window_fit.h"
#include "platform/port_input.h"

// Last: it brings Xlib's macros.
#include <SDL_syswm.h>

namespace tessal::platform {
namespace {

constexpr char kTitle[] = "Tessal generator";
// Where the backend cannot watch the display's connection itself (a driver other than X11), it
// lets SDL wait, this long at most, and then looks for a stop request: two wake-ups a second
// while nothing happens, and a stop signal ends the program within half a second.
constexpr int kSdlWaitMs = 500;

// The SDL video drivers to try: what the user set in SDL_VIDEODRIVER; otherwise the drivers
// whose display the environment names (DISPLAY for X11, WAYLAND_DISPLAY for Wayland), so that
// SDL neither falls back to a driver that shows nothing nor lets a library it tries on the way
// print its own complaint. Empty when no display is named.
std::string DriversToTry() {
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (requested != nullptr && *requested != '\0') return requested;
  std::string drivers;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (x11 != nullptr && *x11 != '\0') drivers = "x11";
  if (wayland != nullptr && *wayland != '\0') drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// The desktop taken when SDL cannot tell the usable area of the display.
constexpr SDL_Rect kFallbackDesktop{0, 0, 1024, 768};

SDL_Rect UsableArea() {
  SDL_Rect usable = kFallbackDesktop;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = kFallbackDesktop;
  return usable;
}

// The title with every character outside ASCII as a plain stand-in: the dash as "-", any other
// as "?".
std::string AsciiTitle(const std::string& utf8) {
  constexpr std::string_view kDash = "\u2014";
  std::string ascii;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      ascii += static_cast<char>(c);
      ++i;
      continue;
    }
    ascii += std::string_view(utf8).substr(i).starts_with(kDash) ? '-' : '?';
    for (++i; i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;) ++i;
  }
  return ascii;
}

// Window titles are UTF-8 ("Tessal generator — puzzle N (grade)"). SDL writes X's WM_NAME in
// the encoding of the process's character locale, which is no standard type in a UTF-8 locale
// and nothing at all in the C locale, where the dash does not convert. So on X the backend
// writes the title itself, without touching the locale: WM_NAME of type STRING in plain ASCII,
// which every X tool reads, and _NET_WM_NAME of type UTF8_STRING with the whole title. It calls
// the Xlib that SDL loaded for its X11 driver, as SDL does, so the program does not link Xlib.
void SetXTitle(Display* display, ::Window window, const std::string& title) {
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  const auto change = reinterpret_cast<decltype(&XChangeProperty)>(dlsym(xlib, "XChangeProperty"));
  const auto intern = reinterpret_cast<decltype(&XInternAtom)>(dlsym(xlib, "XInternAtom"));
  const auto flush = reinterpret_cast<decltype(&XFlush)>(dlsym(xlib, "XFlush"));
  if (change != nullptr && intern != nullptr && flush != nullptr) {
    const std::string ascii = AsciiTitle(title);
    change(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
           reinterpret_cast<const unsigned char*>(ascii.data()), static_cast<int>(ascii.size()));
    change(display, window, intern(display, "_NET_WM_NAME", False),
           intern(display, "UTF8_STRING", False), 8, PropModeReplace,
           reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    flush(display);
  }
  dlclose(xlib);
}

// The picture pixel under window point (x, y), through the picture's place in the window (its
// scale and its black bars); none on the bars.
std::optional<PicturePoint> PixelAt(SDL_Window* window, int x, int y, bool aspect) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  return PicturePixelAt(FitPicture(width, height, aspect), x, y);
}

}  // namespace

// What the backend holds of SDL while its window is open.
struct SdlBackend::State {
  bool sdlStarted = false;
  SDL_Window* window = nullptr;
  // The X connection's descriptor and queue, when the window is on X11; else -1 and null.
  int xConnection = -1;
  Display* xDisplay = nullptr;
  ::Window xWindow = 0;
  bool hasPicture = false;
  Pixels pixels{};
  Palette palette{};
  // The map follows the window's size; the surface's format, the palette's pixel values and
  // black follow its pixel format and the palette.
  ScaleMap map;
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  PixelValues values{};
  std::uint32_t black = 0;
  // The scaled picture, where the surface's pixels are not 32 bits.
  std::vector<std::uint32_t> staging;
  // The surface that holds the whole picture as last drawn (null: none does), through `map` and
  // in `format`: later pictures need only their changed rows drawn into it.
  SDL_Surface* drawnSurface = nullptr;
};

namespace {

// The runs of picture rows, [first, end), in which `next` differs from `shown`. Runs less than a
// few rows apart are taken as one, so that the window system gets a few larger updates rather
// than many small ones.
std::vector<std::pair<int, int>> ChangedRows(const Pixels& shown, const Pixels& next) {
  constexpr int kJoinedGap = 8;
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto at = static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    if (std::memcmp(shown.data() + at, next.data() + at, kScreenWidth) == 0) continue;
    if (!runs.empty() && y - runs.back().second < kJoinedGap) {
      runs.back().second = y + 1;
    } else {
      runs.emplace_back(y, y + 1);
    }
  }
  return runs;
}

}  // namespace

SdlBackend::SdlBackend(WindowOptions options)
    : options_(options), title_(kTitle), state_(std::make_unique<State>()) {}

SdlBackend::~SdlBackend() {
  Shutdown();
}

std::string SdlBackend::OpenDisplay() {
  State& s = *state_;
  if (s.window != nullptr) return {};
  const std::string drivers = DriversToTry();
  if (drivers.empty()) return "no display (set DISPLAY or WAYLAND_DISPLAY to show the window)";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window's surface is the window system's own image, not a texture of an SDL renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
  s.sdlStarted = true;

  const SDL_Rect usable = UsableArea();
  int scale = DefaultScale(usable.w, usable.h, options_.aspect);
  if (options_.scale > 0) {
    scale = FittingScale(options_.scale, usable.w, usable.h, options_.aspect);
    if (scale != options_.scale) {
      std::fprintf(stderr,
                   "tessal: a window at scale %d does not fit the %dx%d desktop; using scale %d\n",
                   options_.scale, usable.w, usable.h, scale);
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kScreenWidth * scale, PictureHeight(options_.aspect) * scale, flags);
  if (s.window == nullptr) {
    std::string reason = std::string("cannot open a window: ") + SDL_GetError();
    Shutdown();
    return reason;
  }
  SDL_SetWindowMinimumSize(s.window, kScreenWidth, PictureHeight(options_.aspect));
  if (SDL_GetWindowSurface(s.window) == nullptr) {
    std::string reason = std::string("cannot draw in the window: ") + SDL_GetError();
    Shutdown();
    return reason;
  }
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(s.window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    s.xDisplay = info.info.x11.display;
    s.xWindow = info.info.x11.window;
    s.xConnection = ConnectionNumber(s.xDisplay);
    SetXTitle(s.xDisplay, s.xWindow, title_);
  }
  SDL_StartTextInput();
  Draw();
  return {};
}

void SdlBackend::ShowCaption(const Caption& caption) {
  title_ = caption.title.empty() ? std::string(kTitle) : caption.title;
  State& s = *state_;
  if (s.window != nullptr) SDL_SetWindowTitle(s.window, title_.c_str());
  if (s.xDisplay != nullptr) SetXTitle(s.xDisplay, s.xWindow, title_);
}

std::string SdlBackend::Title() const {
  if (state_->window == nullptr) return {};
  return SDL_GetWindowTitle(state_->window);
}

void SdlBackend::Present(const Pixels& pixels, const Palette& palette) {
  State& s = *state_;
  if (s.window == nullptr) return;
  if (s.hasPicture && palette == s.palette) {
    // The same colours: only the rows that differ from the picture shown change in the window.
    const std::vector<std::pair<int, int>> rows = ChangedRows(s.pixels, pixels);
    s.pixels = pixels;
    if (!rows.empty()) Draw(&rows);
    return;
  }
  s.pixels = pixels;
  if (palette != s.palette) {
    s.palette = palette;
    s.format = SDL_PIXELFORMAT_UNKNOWN;  // the pixel values follow the new palette
  }
  s.hasPicture = true;
  Draw();
}

void SdlBackend::Draw(const std::vector<std::pair<int, int>>* rows) {
  State& s = *state_;
  if (s.window == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(s.window);
  if (surface == nullptr) return;
  if (surface->w != s.map.outputWidth || surface->h != s.map.outputHeight) {
    s.map = MakeScaleMap(surface->w, surface->h, options_.aspect);
    s.drawnSurface = nullptr;
  }
  const bool direct = surface->format->BytesPerPixel == 4;
  // Without a 32-bit surface the picture is scaled in ARGB and converted.
  const SDL_PixelFormatEnum scaledFormat =
      direct ? static_cast<SDL_PixelFormatEnum>(surface->format->format) : SDL_PIXELFORMAT_ARGB8888;
  if (s.format != static_cast<Uint32>(scaledFormat)) {
    SDL_PixelFormat* format = SDL_AllocFormat(scaledFormat);
    if (format == nullptr) return;
    for (std::size_t i = 0; i < s.values.size(); ++i) {
      s.values[i] = SDL_MapRGB(format, s.palette[i].r, s.palette[i].g, s.palette[i].b);
    }
    s.black = SDL_MapRGB(format, 0, 0, 0);
    SDL_FreeFormat(format);
    s.format = scaledFormat;
    s.drawnSurface = nullptr;
  }
  if (!s.hasPicture) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    s.drawnSurface = nullptr;
    SDL_UpdateWindowSurface(s.window);
    return;
  }
  // The window rows to draw: those showing the changed picture rows, where the surface holds the
  // rest of the picture already; else all of them.
  std::vector<SDL_Rect> parts;
  if (rows != nullptr && surface == s.drawnSurface) {
    for (const auto& [first, end] : *rows) {
      const WindowRows shown = RowsShowing(s.map, first, end);
      if (shown.end > shown.first)
        parts.push_back({0, shown.first, surface->w, shown.end - shown.first});
    }
    if (parts.empty()) return;
  } else {
    parts.push_back({0, 0, surface->w, surface->h});
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  for (const SDL_Rect& part : parts) {
    const int end = part.y + part.h;
    if (direct) {
      ScaleRows(s.pixels, s.values, s.black, s.map, static_cast<std::uint32_t*>(surface->pixels),
                surface->pitch / 4, part.y, end);
    } else {
      const auto width = static_cast<std::size_t>(surface->w);
      s.staging.resize(width * static_cast<std::size_t>(surface->h));
      ScaleRows(s.pixels, s.values, s.black, s.map, s.staging.data(), surface->w, part.y, end);
      SDL_ConvertPixels(surface->w, part.h, SDL_PIXELFORMAT_ARGB8888,
                        s.staging.data() + static_cast<std::size_t>(part.y) * width, surface->w * 4,
                        surface->format->format,
                        static_cast<std::uint8_t*>(surface->pixels) +
                            static_cast<std::ptrdiff_t>(part.y) * surface->pitch,
                        surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  s.drawnSurface = surface;
  if (parts.size() == 1 && parts[0].h == surface->h) {
    SDL_UpdateWindowSurface(s.window);
  } else {
    SDL_UpdateWindowSurfaceRects(s.window, parts.data(), static_cast<int>(parts.size()));
  }
}

bool SdlBackend::CollectKeys(KeyQueue& keys) {
  if (!state_->sdlStarted) return true;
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
      case SDL_MOUSEBUTTONDOWN:
        // A tap on a touch screen comes as the left button too; the right button is the
        // player's mark.
        if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
          if (auto pixel =
                  PixelAt(state_->window, event.button.x, event.button.y, options_.aspect)) {
            if (event.button.button == SDL_BUTTON_LEFT) {
              keys.emplace_back(Click{*pixel});
            } else {
              keys.emplace_back(RightClick{*pixel});
            }
          }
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

// On X11 the backend blocks in poll() on the display's connection and the stop signals' pipe
// itself, rather than in SDL_WaitEvent. SDL 2.26's wait exists to be woken by other threads: for
// every event queued while it blocks, even one its own thread queues from the X event it has just
// read, it sends a wake-up message to the window over its second X connection. After a close
// that message is still on its way when the program destroys the window over the first
// connection; when the X server takes the destroy first, the message's SendEvent fails with
// BadWindow, and Xlib's default error handler ends the process as SDL closes that connection.
// This program queues nothing from other threads and needs no wake-up, so it sends none.
void SdlBackend::WaitForInput() {
  State& s = *state_;
  if (!s.sdlStarted) return;
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE || StopRequested()) return;
  if (s.xDisplay == nullptr) {
    SDL_WaitEventTimeout(nullptr, kSdlWaitMs);
    return;
  }
  // Events Xlib has already read would not show on the connection.
  if (QLength(s.xDisplay) > 0) return;
  pollfd watched[2] = {{s.xConnection, POLLIN, 0}, {StopSignalDescriptor(), POLLIN, 0}};
  poll(watched, watched[1].fd >= 0 ? 2 : 1, -1);
}

bool SdlBackend::IsOpen() const {
  return state_->window != nullptr;
}

std::uint32_t SdlBackend::WindowId() const {
  return state_->window != nullptr ? SDL_GetWindowID(state_->window) : 0;
}

bool SdlBackend::IsFullscreen() const {
  return state_->window != nullptr &&
         (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::ToggleFullscreen() {
  if (state_->window == nullptr) return;
  SDL_SetWindowFullscreen(state_->window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Draw();
}

void SdlBackend::Shutdown() {
  State& s = *state_;
  if (s.window != nullptr) SDL_DestroyWindow(s.window);
  if (s.sdlStarted) SDL_Quit();
  s = State{};
}

}  // namespace tessal::platform
