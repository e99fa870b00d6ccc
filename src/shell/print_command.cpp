// `tessal print`: the puzzle sheets' options.
#include <memory>
#include <string>

#include "model/grade.h"
#include "model/puzzle_number.h"
#include "print/sheet.h"
#include "shell/command.h"

namespace tessal::shell {
namespace {

// Declares the options of `tessal print` to the parser and turns the parsed values into a request
// to write sheets. Constructing PrintCommand binds each option to a field of sheets_ or to
// noSolutions_, so parsing fills them in place and the parser itself refuses combinations ruled
// out by excludes and needs. Finish relies on those filled fields: it makes the checks left over,
// derives the format and the solutions flag, and hands sheets_ on inside a CommandLine.
constexpr char kText[] =
    "Writes puzzles to solve on paper: each puzzle's number, its board with the count\n"
    "of every square, and after the puzzles their solutions (unless --no-solutions).\n"
    "\n"
    "The puzzles are --count N from the generator (from --seed, else the clock),\n"
    "exactly the puzzles the game gives in that order, or the puzzles named with\n"
    "--puzzle (one or more numbers from 1 to 48000), or the puzzle of the day (--daily,\n"
    "--date YYYY-MM-DD for another day's). With none of them: one puzzle.\n"
    "--grade LEVEL keeps only the generator's puzzles of that grade (easy, medium,\n"
    "hard or expert, as tessal explain grades them), skipping the others; about one\n"
    "puzzle in 200 is expert, so those take a while to draw.\n"
    "\n"
    "The ending of FILE chooses the format: .pdf, .svg or .png. An SVG or PNG file is\n"
    "one picture with the pages one under another. An existing file is replaced only\n"
    "when the new one is complete.\n"
    "\n"
    "Example: tessal print --count 6 --per-page 6 --seed 7 -o puzzles.pdf";

// The format a file name's ending asks for, in any case.
std::optional<PrintOptions::Format> FormatOf(const std::string& path) {
  // Whichever of dot and slash comes last decides: in "out.d/sheet" it is the slash, so the dot
  // belongs to a directory and the file has no ending. "a.b.PDF" gives "pdf", and "sheets." gives
  // an empty ending that matches no format.
  const auto dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return std::nullopt;
  const std::string ending = CLI::detail::to_lower(path.substr(dot + 1));
  if (ending == "pdf") return PrintOptions::Format::kPdf;
  if (ending == "svg") return PrintOptions::Format::kSvg;
  if (ending == "png") return PrintOptions::Format::kPng;
  return std::nullopt;
}

// Both the accepted words and the help text come from this list, so a change to
// print::kPerPageChoices reaches the two together.
std::vector<std::pair<std::string, int>> PerPageChoices() {
  std::vector<std::pair<std::string, int>> choices;
  for (int n : print::kPerPageChoices) choices.emplace_back(std::to_string(n), n);
  return choices;
}

// "Puzzles on each page: 1, 2, 4 or 6 (4)".
std::string PerPageDescription(int byDefault) {
  std::string text = "Puzzles on each page: ";
  const auto choices = PerPageChoices();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // The separator goes in front of a choice, so the first gets none and the last, where i + 1
    // equals the size, gets " or ".
    if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
    text += choices[i].first;
  }
  return text + " (" + std::to_string(byDefault) + ")";
}

class PrintCommand : public Command {
 public:
  explicit PrintCommand(CLI::App& parent)
      : Command(AddCommandWord(parent, "print", "Write puzzles to solve on paper", kText),
                "[options] -o FILE") {
    CLI::App& app = App();
    // The pointers to count, puzzles and daily are kept because later options name them in their
    // exclusions; these three must therefore be added first. An exclusion works in both
    // directions, whichever option declares it.
    auto* count = AddWholeNumber(app, "--count", sheets_.count, 1, kMaxPrintCount,
                                 "N puzzles from the generator");
    auto* puzzles = AddWholeNumbers(app, "--puzzle", sheets_.puzzles, 1, model::kPuzzleCount,
                                    "These puzzles (1 to 48000)")
                        ->excludes(count);
    auto* daily = app.add_flag("--daily", sheets_.daily.daily, "The puzzle of the day")
                      ->excludes(count)
                      ->excludes(puzzles);
    // ChosenPuzzle reads the date only when daily is set, so a date alone would have no effect;
    // needs turns that into a usage error.
    AddDate(app, "--date", sheets_.daily.date, "With --daily: that day's puzzle, not today's")
        ->needs(daily);
    // A seed, like a grade, only matters to the generator, so both go with --count but not with a
    // named puzzle or the daily one.
    AddWholeNumber(app, "--seed", sheets_.seed, "Puzzles from seed S, not the clock", "S")
        ->excludes(puzzles)
        ->excludes(daily);
    AddChoice(app, "--grade", sheets_.grade, GradeChoices(),
              "Only the generator's puzzles of this grade", "LEVEL")
        ->excludes(puzzles)
        ->excludes(daily);
    AddChoice(app, "--per-page", sheets_.perPage, PerPageChoices(),
              PerPageDescription(sheets_.perPage), "N");
    AddChoice(app, "--paper", sheets_.paper,
              {{"a4", PrintOptions::Paper::kA4}, {"letter", PrintOptions::Paper::kLetter}},
              "a4 or letter (a4)", "SIZE");
    // The flag has the opposite sense of sheets_.solutions, so it gets a field of its own, which
    // Finish inverts.
    app.add_flag("--no-solutions", noSolutions_, "Leave out the solutions (a sheet to hand out)");
    app.add_option("-o,--output", sheets_.output, "The file: FILE.pdf, FILE.svg or FILE.png")
        ->type_name("FILE")
        ->required();
  }

  CommandLine Finish() override {
    // The option bounds each number, not how many are given: 1000 puzzles pass, 1001 fail, the
    // same ceiling as --count.
    if (sheets_.puzzles.size() > static_cast<std::size_t>(kMaxPrintCount)) {
      return Fail("--puzzle: at most " + std::to_string(kMaxPrintCount) + " puzzles", Hint());
    }
    const auto format = FormatOf(sheets_.output);
    if (!format) {
      return Fail("-o: '" + sheets_.output + "' does not end in .pdf, .svg or .png", Hint());
    }
    sheets_.format = *format;
    sheets_.solutions = !noSolutions_;
    // Format and solutions must be set before this line, and sheets_ is moved from here, so Finish
    // is good for one call.
    return Asking(CommandLine::Action::kSheets, &CommandLine::sheets, std::move(sheets_));
  }

 private:
  PrintOptions sheets_;
  bool noSolutions_ = false;
};

}  // namespace

std::unique_ptr<Command> MakePrintCommand(CLI::App& parent) {
  return std::make_unique<PrintCommand>(parent);
}

}  // namespace tessal::shell
