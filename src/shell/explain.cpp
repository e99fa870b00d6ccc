// `tessal explain`: solves a puzzle from its counts and writes the chain for players and tools.
#include "shell/explain.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>
#include <nlohmann/json.hpp>

#include "model/hint_words.h"
#include "model/names.h"
#include "model/puzzle_number.h"

namespace tessal::shell {
namespace {

// The text's words in lines of at most `width` columns (a longer word stands alone), the first
// line after `first`, the others after `rest`.
std::string Paragraph(const std::string& first, const std::string& rest, const std::string& text,
                      std::size_t width) {
  // `line` starts as its prefix and takes words until the next would not fit, then goes to `out`.
  // A text without words gives `first` and a newline.
  std::string out;
  std::string line = first;
  // True while the line holds its prefix and no word. The first word then gets no space, as the
  // prefix brings its own, and is taken at any length, so an overlong word leaves no bare prefix
  // above it.
  bool empty = true;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    // The 1 is the space before the word: at width 20, a line of 12 takes a word of 7 (12 + 1 + 7
    // = 20) and breaks before one of 8.
    if (!empty && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line = rest;
      empty = true;
    }
    line += (empty ? "" : " ") + word;
    empty = false;
  }
  return out + line + "\n";
}

std::vector<std::string> Names(const std::vector<int>& squares) {
  std::vector<std::string> names;
  for (int s : squares) names.push_back(model::SquareName(s));
  return names;
}

}  // namespace

std::string ExplanationText(int puzzle, const model::BoardCounts& counts,
                            const model::Solution& solution, std::size_t width) {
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
    const model::SolveStep& step = solution.steps[i];
    const std::string number = std::to_string(i + 1) + ". ";
    // As wide as the number, so that wrapped lines and the fact stand under the nudge's first
    // word: 3 spaces for "9. ", 4 for "10. ".
    const std::string indent(number.size(), ' ');
    out += Paragraph(number, indent,
                     "Nudge: " + model::StepNudge(step, model::HintForm::kWords).text, width);
    out += Paragraph(indent, indent, "Fact: " + model::StepSentence(step, counts), width);
  }
  out += std::string("\nGrade: ") + model::GradeName(solution.grade) + "\n";
  return out;
}

std::size_t OutputWidth() {
  constexpr std::size_t kNotATerminal = 80;
  winsize size{};
  // The size is asked of a terminal alone, and one that reports 0 columns is treated like a file
  // or a pipe: at width 0 each word would get a line of its own.
  if (isatty(STDOUT_FILENO) == 1 && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
      size.ws_col > 0) {
    return size.ws_col;
  }
  return kNotATerminal;
}

std::string ExplanationJson(int puzzle, const model::BoardCounts& counts,
                            const model::Solution& solution) {
  nlohmann::ordered_json doc;
  doc["puzzle"] = puzzle;
  doc["counts"] = nlohmann::json::array();
  for (std::uint8_t c : counts) doc["counts"].push_back(c);
  doc["grade"] = model::GradeName(solution.grade);
  // Made an array before the loop, so that a chain without steps still has its key, with [] as the
  // value.
  doc["steps"] = nlohmann::json::array();
  for (const model::SolveStep& step : solution.steps) {
    nlohmann::ordered_json s;
    s["technique"] = model::TechniqueName(step.technique);
    s["piece"] = model::PieceName(step.piece);
    // A negative `on` means the step places no piece but rules squares out, so each step carries
    // one of the two keys, never both.
    if (step.on >= 0) {
      s["on"] = model::SquareName(step.on);
    } else {
      s["not_on"] = Names(step.notOn);
    }
    s["relies_on"] = Names(step.reliesOn);
    s["uses"] = nlohmann::json::array();
    // `uses` holds indexes from 0; tools get the numbers the text prints, so steps 0 and 2 are
    // written as 1 and 3.
    for (int u : step.uses) s["uses"].push_back(u + 1);
    s["nudge"] = model::StepNudge(step, model::HintForm::kWords).text;
    s["text"] = model::StepSentence(step, counts);
    doc["steps"].push_back(std::move(s));
  }
  return doc.dump() + "\n";
}

std::string Explanation(int puzzle, bool json) {
  // The position serves to work out the counts and goes no further: Solve is given the counts
  // alone, as a player is.
  const model::BoardCounts counts = model::CountsOfPosition(model::PositionOfPuzzle(puzzle));
  const model::Solution solution = model::Solve(counts);
  return json ? ExplanationJson(puzzle, counts, solution)
              : ExplanationText(puzzle, counts, solution, OutputWidth());
}

}  // namespace tessal::shell
