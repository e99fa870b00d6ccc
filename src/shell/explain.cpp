// `tessal explain`: picks the puzzle from the command line, solves it from its counts, writes it.
#include "shell/explain.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "model/daily_puzzle.h"
#include "model/puzzle_number.h"
#include "platform/chance.h"
#include "shell/options.h"
#include "shell/puzzle_choice.h"

namespace tessal::shell {
namespace {

constexpr char kUsageHint[] = "usage: tessal explain [--puzzle N | --daily | --seed S] [--json]";

int Fail(const std::string& problem) {
  std::string line = problem;
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  std::fprintf(stderr, "tessal explain: %s (%s)\n", line.c_str(), kUsageHint);
  return 2;
}

std::vector<std::string> Names(const std::vector<int>& squares) {
  std::vector<std::string> names;
  for (int s : squares) names.push_back(model::SquareName(s));
  return names;
}

}  // namespace

int FirstPuzzleOfSeed(std::uint32_t seed) {
  platform::SetFixedSeed(seed);
  const int number = GamePuzzles(1).front();
  platform::SetFixedSeed(std::nullopt);
  return number;
}

std::string ExplanationText(int puzzle, const model::BoardCounts& counts,
                            const model::Solution& solution) {
  std::string out = "Puzzle " + std::to_string(puzzle) + "\n\n    a b c d e f g h\n";
  for (int row = 1; row <= model::kBoardSize; ++row) {
    out += "  " + std::to_string(model::RankOfRow(row)) + " ";
    for (int x = 1; x <= model::kBoardSize; ++x) {
      out += ' ';
      out += static_cast<char>('0' + counts[model::SquareIndex(x, row)]);
    }
    out += "\n";
  }
  out += "\n";
  for (std::size_t i = 0; i < solution.steps.size(); ++i) {
    out += std::to_string(i + 1) + ". " + solution.steps[i].text + "\n";
  }
  out += std::string("\nGrade: ") + model::GradeName(solution.grade) + "\n";
  return out;
}

std::string ExplanationJson(int puzzle, const model::BoardCounts& counts,
                            const model::Solution& solution) {
  nlohmann::ordered_json doc;
  doc["puzzle"] = puzzle;
  doc["counts"] = nlohmann::json::array();
  for (std::uint8_t c : counts) doc["counts"].push_back(c);
  doc["grade"] = model::GradeName(solution.grade);
  doc["steps"] = nlohmann::json::array();
  for (const model::SolveStep& step : solution.steps) {
    nlohmann::ordered_json s;
    s["technique"] = model::TechniqueName(step.technique);
    s["piece"] = model::PieceName(step.piece);
    if (step.on >= 0) {
      s["on"] = model::SquareName(step.on);
    } else {
      s["not_on"] = Names(step.notOn);
    }
    s["relies_on"] = Names(step.reliesOn);
    s["uses"] = nlohmann::json::array();
    for (int u : step.uses) s["uses"].push_back(u + 1);
    s["text"] = step.text;
    doc["steps"].push_back(std::move(s));
  }
  return doc.dump() + "\n";
}

int RunExplain(int argc, const char* const* argv, std::chrono::year_month_day today) {
  CLI::App app("Works a puzzle out step by step from its counts, as a player can, and grades it.",
               "tessal explain");
  app.footer(
      "With none of --puzzle, --daily and --seed: the puzzle of the day.\n"
      "--seed S takes the first puzzle the game gives with tessal --seed S.");
  app.option_defaults()->disable_flag_override();
  std::string puzzleText;
  std::string seedText;
  std::string dateText;
  bool daily = false;
  bool json = false;
  auto* puzzle =
      app.add_option("--puzzle", puzzleText, "Puzzle number N (1 to 48000)")->type_name("N");
  auto* dailyFlag = app.add_flag("--daily", daily, "The puzzle of the day (the default)");
  auto* seed = app.add_option("--seed", seedText, "The first puzzle of seed S")->type_name("S");
  app.add_option("--date", dateText, "With --daily: that day's puzzle, not today's")
      ->type_name("YYYY-MM-DD")
      ->needs(dailyFlag);
  app.add_flag("--json", json, "One JSON document for tools");
  puzzle->excludes(dailyFlag)->excludes(seed);
  dailyFlag->excludes(seed);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    return Fail(e.what());
  }

  int number = 0;
  if (*puzzle) {
    const auto n = WholeNumber(puzzleText, 1, model::kPuzzleCount);
    if (!n) {
      return Fail("--puzzle: '" + puzzleText + "' is not a whole number from 1 to 48000");
    }
    number = static_cast<int>(*n);
  } else if (*seed) {
    const auto s = WholeNumber(seedText, 0, std::numeric_limits<std::uint32_t>::max());
    if (!s) return Fail("--seed: '" + seedText + "' is not a whole number from 0 to 4294967295");
    number = FirstPuzzleOfSeed(static_cast<std::uint32_t>(*s));
  } else {
    std::chrono::year_month_day date = today;
    if (!dateText.empty()) {
      const auto d = DateOf(dateText);
      if (!d) return Fail("--date: '" + dateText + "' is not a date written YYYY-MM-DD");
      date = *d;
    }
    number = model::DailyPuzzle(date);
  }
  const model::BoardCounts counts = model::CountsOfPosition(model::PositionOfPuzzle(number));
  const model::Solution solution = model::Solve(counts);
  const std::string out =
      json ? ExplanationJson(number, counts, solution) : ExplanationText(number, counts, solution);
  std::fputs(out.c_str(), stdout);
  return 0;
}

}  // namespace tessal::shell
