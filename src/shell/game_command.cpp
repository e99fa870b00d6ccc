// The game's own options: `tessal` with no command word.
#include <memory>
#include <string>

#include "model/puzzle_number.h"
#include "shell/command.h"
#include "shell/key_escapes.h"

namespace tessal::shell {
namespace {

constexpr char kDescription[] =
    "Tessal generator: five chess pieces are hidden on the board, every square shows\n"
    "how many of them attack it, and you find where each one stands.";

// Backslashes are doubled for C++: the \\r here is shown as \r, and the four in a row as the two a
// player types. The 48000 is written out here and in the help of --puzzle, while the check uses
// model::kPuzzleCount, so a change of that count must be made in the texts too.
constexpr char kFooter[] =
    "With no options the program opens its window and starts with the graphics\n"
    "adapter menu; the puzzles come from the clock.\n"
    "\n"
    "Every puzzle has a number from 1 to 48000, shown in the window's title. --puzzle N\n"
    "starts with puzzle N; --daily starts with the puzzle of the day, the same for every\n"
    "player on a date (--date YYYY-MM-DD takes that day's instead of today's). After\n"
    "it the puzzles come from --seed or the clock as usual.\n"
    "\n"
    "Each command has its options and its help: 'tessal print --help',\n"
    "'tessal explain --help', 'tessal stats --help'.\n"
    "\n"
    "--headless runs without a window and presses the keys of --keys one after\n"
    "another. When they are used up, or a key ends the program, the final picture is\n"
    "written to the --screenshot file (a 320x200 PNG) and tessal exits with status 0.\n"
    "--keys and --screenshot work only with --headless; --scale, --fullscreen and\n"
    "--no-aspect change nothing there.\n"
    "\n"
    "Each character of --keys is one key; these escapes stand for other keys:\n"
    "  \\r or \\n  Enter (shows the hidden pieces)\n"
    "  \\e        Esc (ends the program)\n"
    "  \\\\        a backslash\n"
    "  \\xHH      the character of hex code HH\n"
    "  \\F1       F1, the help screen\n"
    "  \\F2       F2, the next hint (\\F3 to \\F9: those function keys)\n"
    "  \\m(X,Y)   a click at pixel X,Y of the 320x200 picture (0,0 the top left)\n"
    "  \\M(X,Y)   a right click there (marks or unmarks the square as ruled out)\n"
    "\n"
    "Examples: tessal --headless --seed 7 --keys 2 --screenshot puzzle.png\n"
    "          tessal --headless --seed 7 --keys '\\m(160,110)\\F1' --screenshot help.png\n"
    "(the second is a click on the menu's second adapter group, then the help screen)\n"
    "\n"
    "An unknown option or a bad value ends tessal with status 2 before anything is\n"
    "drawn or written; a failure while it runs (a file that cannot be written, no\n"
    "display) ends it with status 1.";

class GameCommand : public Command {
 public:
  // There is no command word to add, so the options go on the app itself. They write into options_
  // and squarePixels_ by reference or through `this`, which ties them to this object's address.
  explicit GameCommand(CLI::App& app) : Command(&app, "[options]") {
    app.description(kDescription);
    app.footer(kFooter);
    AddWholeNumber(app, "--seed", options_.seed, "Puzzles from seed N, not the clock");
    AddWholeNumber(app, "--scale", options_.scale, 1, kMaxScale, "Window N times 320 pixels wide");
    app.add_flag("--fullscreen", options_.fullscreen, "Start in fullscreen (F11 toggles)");
    // The flag says the opposite of what Options stores, so it is read into a member of its own
    // and turned round in Finish().
    app.add_flag("--no-aspect", squarePixels_, "Square pixels instead of 4:3");
    auto* headless =
        app.add_flag("--headless", options_.headless, "No window: press the --keys and exit");
    // The text is decoded twice. CLI11 runs the check first, and a problem found there ends the
    // parsing with an error before the callback fills options_.keys; the callback can therefore
    // drop what DecodeKeys returns.
    app.add_option_function<std::string>(
           "--keys", [this](const std::string& text) { DecodeKeys(text, options_.keys); },
           "With --headless: the keys to press (escapes below)")
        ->type_name("TEXT")
        ->check(CLI::Validator(
            [](std::string& text) {
              // A scratch list: the check needs just the problem text, which CLI11 takes as a pass
              // when it is empty.
              std::vector<platform::Input> keys;
              return DecodeKeys(text, keys);
            },
            ""))
        ->needs(headless);
    AddFileName(app, "--screenshot", options_.screenshot,
                "With --headless: write the final picture there", "FILE.png")
        ->needs(headless);
    auto* puzzle = AddWholeNumber(app, "--puzzle", options_.first.puzzle, 1, model::kPuzzleCount,
                                  "Start with puzzle N (1 to 48000)");
    // Unlike in `tessal explain`, --seed is not excluded: --puzzle and --daily choose the first
    // puzzle alone, and a seed still decides those after it. So --daily --seed 7 is accepted,
    // --daily --puzzle 7 is not.
    auto* daily = app.add_flag("--daily", options_.first.daily, "Start with the puzzle of the day")
                      ->excludes(puzzle);
    AddDate(app, "--date", options_.first.date, "With --daily: that day's puzzle, not today's")
        ->needs(daily);
    // --grade also chooses the first puzzle, so it cannot stand beside --puzzle or --daily, but it
    // can beside --seed. AddChoice needs the target and the paired values to be of one type, which
    // is why GradeChoices pairs the names with optional grades.
    AddChoice(app, "--grade", options_.grade, GradeChoices(),
              "Start with the first puzzle of this grade", "LEVEL")
        ->excludes(puzzle)
        ->excludes(daily);
    // Kept in a variable so that --no-record can exclude it: naming a file and asking for no
    // record contradict each other.
    auto* record = AddFileName(app, "--record", options_.record, "Keep the record in FILE");
    app.add_flag("--no-record", options_.noRecord, "Keep no record of this game")->excludes(record);
  }

  CommandLine Finish() override {
    // This must come before the next statement, which moves options_ into the command line.
    // Without --no-aspect, squarePixels_ is false and aspect becomes true, the 4:3 picture.
    options_.aspect = !squarePixels_;
    // options_ is moved from here, so Finish() is good for one call.
    return Asking(CommandLine::Action::kRun, &CommandLine::options, std::move(options_));
  }

 private:
  Options options_;
  bool squarePixels_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeGameCommand(CLI::App& app) {
  return std::make_unique<GameCommand>(app);
}

}  // namespace tessal::shell
