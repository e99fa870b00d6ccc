// The program's entry: reads the command line, then runs the game (in its window or headless) or
// the command it names. A bad command line exits with status 2 before anything runs; a failure
// while running (a file or the output that cannot be written, no display) exits with status 1
// and one line on stderr; every step that can fail returns its problem as that line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/end.h"
#include "platform/headless_backend.h"
#include "platform/picture_png.h"
#include "platform/sdl_backend.h"
#include "print/sheet.h"
#include "shell/explain.h"
#include "shell/options.h"
#include "shell/program.h"
#include "shell/puzzle_choice.h"
#include "shell/record_session.h"
#include "shell/stats_report.h"
#include "shell/test_clock.h"

namespace {

using namespace tessal;

// Says why on stderr, in one line, and gives the status of a failure while running.
int Failed(const std::string& problem) {
  std::fprintf(stderr, "tessal: %s\n", problem.c_str());
  return shell::kFailureExitStatus;
}

// Writes the text on stdout and flushes it: the problem when any of it did not go out (a full
// disk, a closed stdout), else nothing.
std::string WriteOut(const std::string& text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (written && std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return {};
  return std::string("cannot write the output: ") +
         (errno != 0 ? std::strerror(errno) : "write error");
}

// The first puzzle asked for: by number, the day's, or the game's first of a grade; 0 for none.
int FirstPuzzle(const shell::Options& options) {
  if (!options.grade) return shell::ChosenPuzzle(options.first);
  const std::vector<int> first = shell::GamePuzzles(1, options.grade);
  return first.front();
}

platform::ProgramEnd RunOn(platform::Backend& backend, const shell::Options& options) {
  const platform::ScopedBackend installed(backend);
  // The record of the run: none with --no-record, and none headless unless --record names one.
  std::optional<shell::RecordSession> record;
  if (!options.noRecord && (!options.headless || !options.record.empty())) {
    record.emplace(options.record.empty() ? record::DefaultRecordPath() : options.record,
                   options.grade);
  }
  return shell::RunProgram(FirstPuzzle(options), record ? record->tracker() : nullptr);
}

// Runs on the scripted keys; when they are used up or the program ends, writes the picture.
int RunHeadless(const shell::Options& options) {
  platform::HeadlessBackend script(options.keys);
  if (const auto clock = shell::TestClockFromEnvironment()) {
    script.KeepClock(clock->start, clock->perKey);
  }
  const platform::ProgramEnd end = RunOn(script, options);
  if (end.reason == platform::EndReason::kFailed || options.screenshot.empty()) {
    return end.exitCode;
  }
  const std::string problem = platform::WriteScreenPng(options.screenshot);
  return problem.empty() ? 0 : Failed(problem);
}

int RunInWindow(const shell::Options& options) {
  platform::SdlBackend window(platform::WindowOptions{
      .scale = options.scale, .fullscreen = options.fullscreen, .aspect = options.aspect});
  return RunOn(window, options).exitCode;
}

// tessal print: the puzzles asked for, written as sheets.
int PrintSheets(const shell::PrintOptions& options) {
  print::SheetRequest request{.puzzles = {},
                              .perPage = options.perPage,
                              .paper = options.paper,
                              .format = options.format,
                              .solutions = options.solutions,
                              .path = options.output};
  if (!options.puzzles.empty()) {
    request.puzzles = options.puzzles;
  } else if (options.daily.daily) {
    request.puzzles = {shell::ChosenPuzzle(options.daily)};
  } else {
    platform::SetFixedSeed(options.seed);
    request.puzzles = shell::GamePuzzles(options.count, options.grade);
  }
  const print::SheetOutcome outcome = print::WriteSheets(request);
  if (outcome.kind == print::SheetOutcome::Kind::kWritten) return 0;
  // A request no sheet can be made of is a usage error; a write that failed is a failure.
  if (outcome.kind == print::SheetOutcome::Kind::kRefused) {
    std::fprintf(stderr, "tessal: %s\n", outcome.problem.c_str());
    return shell::kUsageExitStatus;
  }
  return Failed(outcome.problem);
}

// tessal stats: the record's figures or the day's share line, on stdout.
int Stats(const shell::StatsOptions& options) {
  std::string text;
  std::string problem = shell::StatsReport(options, text);
  if (problem.empty()) problem = WriteOut(text);
  return problem.empty() ? 0 : Failed(problem);
}

// tessal explain: the chain of the puzzle asked for, on stdout.
int Explain(const shell::ExplainOptions& options) {
  const int puzzle =
      options.seed ? shell::FirstPuzzleOfSeed(*options.seed) : shell::ChosenPuzzle(options.choice);
  const std::string problem = WriteOut(shell::Explanation(puzzle, options.json));
  return problem.empty() ? 0 : Failed(problem);
}

}  // namespace

int main(int argc, char** argv) {
  const shell::CommandLine line = shell::ReadCommandLine(argc, argv);
  switch (line.action) {
    case shell::CommandLine::Action::kFail:
      std::fputs(line.text.c_str(), stderr);
      return line.exitStatus;
    case shell::CommandLine::Action::kPrint: {
      const std::string problem = WriteOut(line.text);
      return problem.empty() ? line.exitStatus : Failed(problem);
    }
    case shell::CommandLine::Action::kSheets:
      return PrintSheets(line.sheets);
    case shell::CommandLine::Action::kExplain:
      return Explain(line.explain);
    case shell::CommandLine::Action::kStats:
      return Stats(line.stats);
    case shell::CommandLine::Action::kRun:
      break;
  }
  platform::InstallStopSignals();
  platform::SetFixedSeed(line.options.seed);
  return line.options.headless ? RunHeadless(line.options) : RunInWindow(line.options);
}
