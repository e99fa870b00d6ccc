// How SDL's keyboard events become the program's key texts.
#include "platform/internal/sdl_keys.h"

#include <SDL.h>

#include <optional>

#include "platform/internal/cp437.h"
#include "platform/keyboard.h"

namespace tessal::platform {
namespace {

std::optional<char> ExtendedCode(SDL_Keycode key) {
  using namespace extended;
  switch (key) {
    case SDLK_UP:
      return kUp;
    case SDLK_DOWN:
      return kDown;
    case SDLK_LEFT:
      return kLeft;
    case SDLK_RIGHT:
      return kRight;
    case SDLK_HOME:
      return kHome;
    case SDLK_END:
      return kEnd;
    case SDLK_PAGEUP:
      return kPageUp;
    case SDLK_PAGEDOWN:
      return kPageDown;
    case SDLK_INSERT:
      return kInsert;
    case SDLK_DELETE:
      return kDelete;
    case SDLK_F12:
      return kF12;
    default:
      break;
  }
  // SDL numbers F1 to F10 consecutively, so the distance from F1 carries over to the extended
  // code: F3 gives kF1 + 2. F11 has no code here because it toggles fullscreen.
  if (key >= SDLK_F1 && key <= SDLK_F10) return static_cast<char>(kF1 + (key - SDLK_F1));
  return std::nullopt;
}

}  // namespace

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  if (code == SDLK_F11) return true;
  // KMOD_ALT covers both Alt keys, so a nonzero result means either one is held.
  return (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

std::vector<std::string> KeyTextsFromEvent(const SDL_Event& event) {
  std::vector<std::string> keys;
  if (event.type == SDL_TEXTINPUT) {
    // One event can carry several characters. Converting the whole text first makes each remaining
    // byte one key, even where the character took several bytes in UTF-8.
    for (char c : Cp437FromUtf8(event.text.text, std::nullopt)) keys.emplace_back(1, c);
    return keys;
  }
  if (event.type != SDL_KEYDOWN) return keys;
  const SDL_KeyboardEvent& key = event.key;
  // Has to come before the switch, or Alt+Enter would also reach the program as Enter.
  if (IsFullscreenToggle(key)) return keys;
  switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      keys.emplace_back(1, kEnter);
      break;
    case SDLK_ESCAPE:
      keys.emplace_back(1, kEsc);
      break;
    case SDLK_BACKSPACE:
      keys.emplace_back(1, '\b');
      break;
    case SDLK_TAB:
      keys.emplace_back(1, '\t');
      break;
    default:
      // Letters and digits end here too and give nothing: their text comes with SDL_TEXTINPUT, and
      // answering both events would double each key.
      if (auto code = ExtendedCode(key.keysym.sym)) keys.push_back(ExtendedKey(*code));
      break;
  }
  return keys;
}

}  // namespace tessal::platform
