// The command line: reads the program's arguments into the options of one run.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/grade.h"
#include "platform/frame.h"
#include "print/sheet.h"
#include "shell/puzzle_choice.h"

namespace tessal::shell {

// The largest --scale: the window is 320 pixels wide times the scale.
inline constexpr int kMaxScale = 100;

// The most puzzles one `tessal print` writes.
inline constexpr int kMaxPrintCount = 1000;

// What `tessal print` writes.
struct PrintOptions {
  using Format = print::Format;
  using Paper = print::Paper;
  int count = 1;                      // --count: puzzles from the generator, as the game draws them
  std::vector<int> puzzles;           // --puzzle N ...: these puzzles instead, in this order
  PuzzleChoice daily;                 // --daily (--date): the puzzle of the day instead
  std::optional<std::uint32_t> seed;  // --seed: the generator's seed instead of the clock
  std::optional<model::Grade> grade;  // --grade: only the generator's puzzles of this grade
  int perPage = 4;                    // puzzles on each page: one of print::kPerPageChoices
  Paper paper = Paper::kA4;
  bool solutions = true;  // false with --no-solutions
  std::string output;     // -o: the file; its ending decides the format
  Format format = Format::kPdf;
};

// What the player asked for. The defaults are the program with no arguments.
struct Options {
  std::optional<std::uint32_t> seed;  // both start-up seedings use it instead of the clock
  PuzzleChoice first;                 // --puzzle N or --daily: the first puzzle, not drawn
  int scale = 0;                      // window size in multiples of 320 pixels; 0 fits the desktop
  bool fullscreen = false;
  bool aspect = true;                 // 4:3; false for square pixels
  bool headless = false;              // no window; keys from `keys`
  std::vector<platform::Input> keys;  // the keys and clicks of --keys, escapes decoded
  std::string screenshot;             // where --headless writes the final picture; empty: nowhere
  std::optional<model::Grade> grade;  // --grade: the first puzzle is the game's first of it
  std::string record;                 // --record FILE: the record file instead of the usual one
  bool noRecord = false;              // --no-record; headless runs record only with --record
};

// What `tessal explain` explains, and how.
struct ExplainOptions {
  PuzzleChoice choice;                // --puzzle N or --daily (--date); the puzzle of the day
  std::optional<std::uint32_t> seed;  // --seed S instead: the first puzzle the game gives with S
  bool json = false;                  // --json: one JSON document instead of the text
};

// What `tessal stats` shows.
struct StatsOptions {
  bool json = false;   // --json: the figures as one JSON document
  bool share = false;  // --share: the line to share about the puzzle of the day
  std::optional<std::chrono::year_month_day> date;  // --date (with --share): that day's
  std::string record;  // --record FILE: the record file instead of the usual one
};

// The exit statuses: a command line that cannot be run, and a failure while running (a file or
// the output that cannot be written, a display that cannot be opened).
inline constexpr int kUsageExitStatus = 2;
inline constexpr int kFailureExitStatus = 1;

// What the command line asks for: the game (no command word), a command, or a text to print.
struct CommandLine {
  enum class Action {
    kRun,      // run the program with `options`
    kPrint,    // print `text` on stdout and exit with status 0 (--help, --version)
    kSheets,   // `tessal print`: write the puzzle sheets of `sheets`
    kExplain,  // `tessal explain`: explain the puzzle of `explain`
    kStats,    // `tessal stats`: show the record's figures as `stats` asks
    kFail,     // print `text` (one line) on stderr and exit with kUsageExitStatus
  };
  Action action = Action::kRun;
  Options options;
  PrintOptions sheets;
  ExplainOptions explain;
  StatsOptions stats;
  std::string text;
  int exitStatus = 0;  // with kPrint and kFail: the status to exit with
  std::string hint;    // the usage hint of the command, for a failure found later
};

// Reads the arguments (argv[0] is the program's name) without touching anything outside.
CommandLine ParseOptions(int argc, const char* const* argv);

// ParseOptions, then the one look outside: whether the screenshot or sheet file can be written.
// The file is neither truncated nor left behind by the look.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// Empty when a file can be written at the path, else why not. An existing file keeps its content.
std::string CheckWritable(const std::string& path);

// A whole decimal number from `least` to `most`, digits only, as the options take numbers.
std::optional<std::uint64_t> WholeNumber(const std::string& text, std::uint64_t least,
                                         std::uint64_t most);

// A valid calendar date written YYYY-MM-DD, as --date takes it.
std::optional<std::chrono::year_month_day> DateOf(const std::string& text);

// "tessal " and the version.
std::string VersionText();

}  // namespace tessal::shell
