// `tessal stats`: what to show of the record of play.
#include <memory>
#include <string>

#include "shell/command.h"

namespace tessal::shell {
namespace {

// Sets up the `stats` command word and gathers its options. The constructor ties the flags to
// fields of stats_, which the parser fills in later, so the object has to outlive the parsing.
// Finish then hands the filled options on as a command line with the stats action; the record
// itself is not touched here.
constexpr char kText[] =
    "Shows what the record holds: the puzzles played, solved, solved after showing\n"
    "the answer, and left; for each grade the puzzles solved and their median and best\n"
    "times; the wrong verdicts and hints per solved puzzle; and for the puzzle of the\n"
    "day the current and best streaks (days in a row solved without showing the\n"
    "answer, up to today or yesterday). --json writes the same as one JSON document.\n"
    "\n"
    "--share writes the line of the day's puzzle of the day to share (today's, or that\n"
    "of --date), never its answer, and the puzzle's page link on a second line.\n"
    "\n"
    "The record is $XDG_STATE_HOME/tessal/record.sqlite3 (~/.local/state/tessal/ when\n"
    "XDG_STATE_HOME is unset), or the --record FILE. tessal stats only reads it; it\n"
    "exits with status 1 when the record cannot be read.";

class StatsCommand : public Command {
 public:
  explicit StatsCommand(CLI::App& parent)
      : Command(AddCommandWord(parent, "stats", "Show the figures of the record of play", kText),
                "[options]") {
    CLI::App& app = App();
    auto* json = app.add_flag("--json", stats_.json, "The figures as one JSON document");
    AddFileName(app, "--record", stats_.record, "The record file instead of the usual one");
    // CLI11 applies an exclusion both ways, so --json with --share is refused in either order on
    // the line.
    auto* share =
        app.add_flag("--share", stats_.share, "The line to share about the puzzle of the day")
            ->excludes(json);
    // Given without --share, --date is an error instead of being silently ignored.
    AddDate(app, "--date", stats_.date, "With --share: that day's line, not today's")->needs(share);
  }

  CommandLine Finish() override {
    // The options are moved out, so Finish is good for one call.
    return Asking(CommandLine::Action::kStats, &CommandLine::stats, std::move(stats_));
  }

 private:
  StatsOptions stats_;
};

}  // namespace

std::unique_ptr<Command> MakeStatsCommand(CLI::App& parent) {
  return std::make_unique<StatsCommand>(parent);
}

}  // namespace tessal::shell
