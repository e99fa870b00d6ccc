// `tessal explain`: solves a puzzle from its counts and writes the chain for players and tools.
#include "shell/explain.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "model/names.h"
#include "model/puzzle_number.h"

namespace tessal::shell {
namespace {

std::vector<std::string> Names(const std::vector<int>& squares) {
  std::vector<std::string> names;
  for (int s : squares) names.push_back(model::SquareName(s));
  return names;
}

}  // namespace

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

std::string Explanation(int puzzle, bool json) {
  const model::BoardCounts counts = model::CountsOfPosition(model::PositionOfPuzzle(puzzle));
  const model::Solution solution = model::Solve(counts);
  return json ? ExplanationJson(puzzle, counts, solution)
              : ExplanationText(puzzle, counts, solution);
}

}  // namespace tessal::shell
