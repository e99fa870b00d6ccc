// The browser entry: runs the game on the page's canvas each time the page starts it.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "model/puzzle_number.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/end.h"
#include "platform/web_backend.h"
#include "shell/help.h"
#include "shell/program.h"
#include "shell/puzzle_choice.h"
#include "shell/screen_state.h"

// Runs the program from a fresh start until it ends and returns its exit code; with hasSeed set,
// both start-up seedings use the seed instead of the clock (the page's ?seed=N); a puzzle number
// makes that puzzle the first (the page's ?puzzle=N and ?daily), 0 draws it. The program sleeps
// while it polls for keys, so the page calls this asynchronously and learns of the end when the
// call completes.
extern "C" EMSCRIPTEN_KEEPALIVE int tessal_run(int hasSeed, std::uint32_t seed, int firstPuzzle) {
  using namespace tessal;
  platform::SetFixedSeed(hasSeed != 0 ? std::optional<std::uint32_t>(seed) : std::nullopt);
  platform::WebBackend page;
  const platform::ScopedBackend installed(page);
  // The end of the program comes here as platform::ProgramEnd: this is the one function of the
  // browser build that catches (EXCEPTION_CATCHING_ALLOWED), so no other call pays for it.
  try {
    return shell::RunProgram(model::IsPuzzleNumber(firstPuzzle) ? firstPuzzle : 0).exitCode;
  } catch (const platform::ProgramEnd& end) {
    return end.exitCode;
  }
}

// Whether the page is played by touch (no keyboard keys to name): the help then speaks of taps
// and the page's buttons.
extern "C" EMSCRIPTEN_KEEPALIVE void tessal_touch_help(int touch) {
  tessal::shell::SetHelpDevice(touch != 0 ? tessal::shell::HelpDevice::kTouch
                                          : tessal::shell::HelpDevice::kKeyboard);
}

// The puzzle of the day of the player's local date.
extern "C" EMSCRIPTEN_KEEPALIVE int tessal_daily_puzzle() {
  using namespace tessal;
  return shell::ChosenPuzzle(shell::PuzzleChoice{.daily = true});
}

// The puzzle of the day of a date (the page's ?date=YYYY-MM-DD); 0 for a date the calendar lacks.
extern "C" EMSCRIPTEN_KEEPALIVE int tessal_daily_puzzle_on(int year, int month, int day) {
  using namespace tessal;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return 0;
  return shell::ChosenPuzzle(shell::PuzzleChoice{.daily = true, .date = date});
}

// What the game shows now as JSON (shell/screen_state.h), for the page's screen-reader view and
// its layout. It only reads, never sleeps, and may be called while the program waits for a key.
// The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessal_screen_state() {
  static std::string state;
  state = tessal::shell::ScreenStateJson();
  return state.c_str();
}
