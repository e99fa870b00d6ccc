// tessal stats: reads the record (never writes it) and shows its figures or a day's share line.
#include "shell/stats_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "record/stats.h"
#include "record/store.h"
#include "shell/options.h"
#include "shell/test_clock.h"

namespace tessal::shell {
namespace {

constexpr char kStatsUsageHint[] =
    "usage: tessal stats [--json] [--record FILE]; see 'tessal "
    "stats --help'";

constexpr char kStatsFooter[] =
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

}  // namespace

int RunStats(int argc, const char* const* argv) {
  CLI::App app("Shows the figures of the record of play.", "tessal stats");
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.option_defaults()->disable_flag_override();
  app.footer(kStatsFooter);
  bool json = false, share = false;
  std::string path, dateText;
  auto* jsonFlag = app.add_flag("--json", json, "The figures as one JSON document");
  app.add_option("--record", path, "The record file instead of the usual one")->type_name("FILE");
  auto* shareFlag = app.add_flag("--share", share, "The line to share about the puzzle of the day")
                        ->excludes(jsonFlag);
  app.add_option("--date", dateText, "With --share: that day's line, not today's")
      ->type_name("YYYY-MM-DD")
      ->needs(shareFlag);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help("tessal stats").c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "tessal: %s (%s)\n", e.what(), kStatsUsageHint);
    return kUsageExitStatus;
  }
  std::optional<std::chrono::year_month_day> date;
  if (!dateText.empty() && !(date = DateOf(dateText))) {
    std::fprintf(stderr, "tessal: --date: '%s' is not a date written YYYY-MM-DD (%s)\n",
                 dateText.c_str(), kStatsUsageHint);
    return kUsageExitStatus;
  }
  if (path.empty()) path = record::DefaultRecordPath();
  if (path.empty()) {
    std::fputs("tessal: no record: neither XDG_STATE_HOME nor HOME is set\n", stderr);
    return 1;
  }

  record::RecordFile file = record::RecordFile::ForReading(path);
  std::string problem;
  const std::vector<record::PuzzleEntry> entries = file.ReadAll(problem);
  if (!problem.empty()) {
    std::fprintf(stderr, "tessal: %s\n", problem.c_str());
    return 1;
  }
  const std::optional<TestClock> clock = TestClockFromEnvironment();
  const std::chrono::year_month_day today =
      platform::LocalDateOf(clock ? clock->start : platform::Now());
  if (share) {
    const std::chrono::year_month_day day = date.value_or(today);
    const std::optional<std::string> text = record::ShareText(entries, day, TESSAL_PAGE_URL);
    if (!text) {
      std::fprintf(stderr, "tessal: no puzzle of the day was played on %s (record %s)\n",
                   record::DateText(day).c_str(), path.c_str());
      return 1;
    }
    std::fputs(text->c_str(), stdout);
    return 0;
  }
  const record::Stats stats = record::ComputeStats(entries, today);
  if (json) {
    std::fputs(record::StatsJson(stats).c_str(), stdout);
  } else {
    std::printf("Record: %s\n", path.c_str());
    std::fputs(record::StatsText(stats).c_str(), stdout);
  }
  return 0;
}

}  // namespace tessal::shell
