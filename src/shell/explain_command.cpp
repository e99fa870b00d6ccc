// `tessal explain`: which puzzle to explain, and how.
#include <memory>
#include <string>

#include "model/puzzle_number.h"
#include "shell/command.h"

namespace tessal::shell {
namespace {

constexpr char kText[] =
    "Works a puzzle out step by step from its counts, as a player can, and grades it.\n"
    "\n"
    "With none of --puzzle, --daily and --seed: the puzzle of the day.\n"
    "--seed S takes the first puzzle the game gives with tessal --seed S.";

class ExplainCommand : public Command {
 public:
  // The base adds the command word before this body runs, so App() is ready here. The options
  // write into explain_ by reference, so this object must stay in place until the arguments are
  // read.
  explicit ExplainCommand(CLI::App& parent)
      : Command(
            AddCommandWord(parent, "explain",
                           "Work a puzzle out step by step from its counts, and grade it", kText),
            "[options]") {
    CLI::App& app = App();
    // Bounds from 1 leave 0 free to mean that no --puzzle was given, which Finish() tests.
    auto* puzzle = AddWholeNumber(app, "--puzzle", explain_.choice.puzzle, 1, model::kPuzzleCount,
                                  "Puzzle number N (1 to 48000)");
    auto* daily =
        app.add_flag("--daily", explain_.choice.daily, "The puzzle of the day (the default)");
    auto* seed = AddWholeNumber(app, "--seed", explain_.seed, "The first puzzle of seed S", "S");
    AddDate(app, "--date", explain_.choice.date, "With --daily: that day's puzzle, not today's")
        ->needs(daily);
    app.add_flag("--json", explain_.json, "One JSON document for tools");
    // CLI11 makes an exclusion hold both ways, so these three calls cover the three pairs.
    puzzle->excludes(daily)->excludes(seed);
    daily->excludes(seed);
  }

  CommandLine Finish() override {
    // The default is set after parsing, when it is known what was given. The seed is an optional,
    // so --seed 0 counts as given and keeps the puzzle of the day out.
    if (explain_.choice.puzzle == 0 && !explain_.seed) explain_.choice.daily = true;
    return Asking(CommandLine::Action::kExplain, &CommandLine::explain, std::move(explain_));
  }

 private:
  ExplainOptions explain_;
};

}  // namespace

std::unique_ptr<Command> MakeExplainCommand(CLI::App& parent) {
  return std::make_unique<ExplainCommand>(parent);
}

}  // namespace tessal::shell
