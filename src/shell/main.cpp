// The program's entry: reads the command line, installs the window or headless backend, runs.
#include <cstdio>
#include <cstring>

#include "model/solver.h"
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
#include "shell/stats_command.h"
#include "shell/test_clock.h"

namespace {

using namespace tessal;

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
  if (problem.empty()) return 0;
  std::fprintf(stderr, "tessal: %s\n", problem.c_str());
  return 1;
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
  std::fprintf(stderr, "tessal: %s\n", outcome.problem.c_str());
  // A request no sheet can be made of is a usage error; a write that failed is a failure.
  return outcome.kind == print::SheetOutcome::Kind::kRefused ? shell::kUsageExitStatus : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "explain") == 0) {
    return shell::RunExplain(argc - 1, argv + 1, shell::LocalDate());
  }
  if (argc > 1 && std::strcmp(argv[1], "stats") == 0) return shell::RunStats(argc - 1, argv + 1);
  const shell::CommandLine line = shell::ReadCommandLine(argc, argv);
  if (line.action == shell::CommandLine::Action::kSheets) return PrintSheets(line.sheets);
  if (line.action != shell::CommandLine::Action::kRun) {
    std::fputs(line.text.c_str(),
               line.action == shell::CommandLine::Action::kPrint ? stdout : stderr);
    return line.exitStatus;
  }
  platform::InstallStopSignals();
  platform::SetFixedSeed(line.options.seed);
  return line.options.headless ? RunHeadless(line.options) : RunInWindow(line.options);
}
