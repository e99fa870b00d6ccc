// How SDL's keyboard events become the program's key texts.
#pragma once

#include <string>
#include <vector>

// SDL's event types, declared as SDL declares them, so that only sdl_*.cpp include SDL.
union SDL_Event;
struct SDL_KeyboardEvent;

namespace tessal::platform {

// True for the keys the window keeps for itself: Alt+Enter and F11 toggle fullscreen.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key);

// The key texts an event gives the program, in order: text input gives one key per character
// (in code page 437, so keyboard layouts work; characters it lacks are dropped), Enter 13,
// Esc 27, Backspace 8, Tab 9, and keys without a character code two characters, 0 and the
// key's extended code. Other events give none.
std::vector<std::string> KeyTextsFromEvent(const SDL_Event& event);

}  // namespace tessal::platform
