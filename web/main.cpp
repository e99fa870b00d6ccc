// The browser entry: runs the game on the page's canvas each time the page starts it, tells the
// page what the game shows, and hands it each finished puzzle for its record (the page keeps the
// entries in its storage and works out their figures itself, which keeps the program small).
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "model/puzzle_number.h"
#include "model/solver.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/web_backend.h"
#include "record/tracker.h"
#include "shell/help.h"
#include "shell/program.h"
#include "shell/puzzle_choice.h"
#include "shell/screen_state.h"

namespace {

using namespace tessal;

// Hands a finished entry to the page's Module.tessalRecordKeep, field by field (the page writes
// it as a line of its storage): puzzle, grade (0 easy to 3 expert), grade asked for (-1 none),
// local date, moment of the first showing (seconds since 1970), daily, seconds, wrong verdicts,
// hints, highest hint level, revealed, ending (0 solved, 1 revealed, 2 left).
EM_JS(void, tessal_page_keep,
      (int puzzle, int grade, int asked, int year, int month, int day, double shownAt, int daily,
       double seconds, int wrong, int hints, int level, int revealed, int ending),
      {
        var keep = Module['tessalRecordKeep'];
        if (keep) {
          keep({
            puzzle : puzzle,
            grade : grade,
            asked : asked,
            year : year,
            month : month,
            day : day,
            shownAt : shownAt,
            daily : daily,
            seconds : seconds,
            wrong : wrong,
            hints : hints,
            level : level,
            revealed : revealed,
            ending : ending
          });
        }
      });

void KeepOnPage(const record::PuzzleEntry& e) {
  tessal_page_keep(
      e.puzzle, static_cast<int>(e.grade), e.askedGrade ? static_cast<int>(*e.askedGrade) : -1,
      static_cast<int>(e.date.year()), static_cast<int>(static_cast<unsigned>(e.date.month())),
      static_cast<int>(static_cast<unsigned>(e.date.day())), static_cast<double>(e.shownAt),
      e.daily ? 1 : 0, static_cast<double>(e.seconds), e.wrong, e.hints, e.hintLevel,
      e.revealed ? 1 : 0, static_cast<int>(e.ending));
}

std::optional<model::Grade> GradeOf(int index) {
  if (index < 0 || index >= model::kGradeCount) return std::nullopt;
  return static_cast<model::Grade>(index);
}

}  // namespace

// Runs the program from a fresh start until it ends and returns its exit code; with hasSeed set,
// both start-up seedings use the seed instead of the clock (the page's ?seed=N); a puzzle number
// makes that puzzle the first (the page's ?puzzle=N, ?daily and ?grade=), 0 draws it. With
// `record` set each finished puzzle goes to the page's Module.tessalRecordKeep; `askedGrade`
// (0 easy to 3 expert, -1 none) is noted on the first. The program sleeps while it polls for
// keys, so the page calls this asynchronously and learns of the end when the call completes.
extern "C" EMSCRIPTEN_KEEPALIVE int tessal_run(int hasSeed, std::uint32_t seed, int firstPuzzle,
                                               int askedGrade, int record) {
  platform::SetFixedSeed(hasSeed != 0 ? std::optional<std::uint32_t>(seed) : std::nullopt);
  platform::WebBackend page;
  const platform::ScopedBackend installed(page);
  record::Tracker tracker(KeepOnPage, GradeOf(askedGrade));
  // The puzzle on the board when the program ends is recorded as left, as on the desktop.
  return shell::RunProgram(model::IsPuzzleNumber(firstPuzzle) ? firstPuzzle : 0,
                           record != 0 ? &tracker : nullptr)
      .exitCode;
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

// The first puzzle of grade `grade` (0 easy to 3 expert) that the game would give with the seed,
// or with the clock now (the page's ?grade=).
extern "C" EMSCRIPTEN_KEEPALIVE int tessal_grade_puzzle(int hasSeed, std::uint32_t seed,
                                                        int grade) {
  const std::optional<model::Grade> chosen = GradeOf(grade);
  if (!chosen) return 0;
  platform::SetFixedSeed(hasSeed != 0 ? std::optional<std::uint32_t>(seed) : std::nullopt);
  return shell::GamePuzzles(1, chosen)[0];
}
