// The hints of the port's F2 key: one step of the solver's chain a press, framed as a panel.
#include "shell/hint.h"

#include <algorithm>

#include "model/solver.h"
#include "platform/screen.h"
#include "play/puzzle.h"

namespace tessal::shell {
namespace {

constexpr int kPanelColumns = 40;
constexpr int kPanelRows = 25;

const char* const kClosing = "Any key or click goes back";

struct Hints {
  int puzzle = 0;
  model::BoardCounts counts{};
  model::Solution solution;
  std::size_t shown = 0;  // steps shown so far
};

Hints hints;
int lastLevel = 0;

std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    while (word.size() > width) {  // a word longer than a line is cut
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string Repeat(const char* piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Centred(const std::string& text, std::size_t width) {
  const std::size_t left = (width - std::min(width, text.size())) / 2;
  return std::string(left, ' ') + text +
         std::string(width - left - std::min(width, text.size()), ' ');
}

// The pieces the chain placed, "King a8, Queen b5, ...".
std::string Placed(const model::Solution& solution) {
  std::string out;
  for (int p = model::King; p <= model::Rook; ++p) {
    if (solution.square[p] < 0) continue;
    out += (out.empty() ? "" : ", ") + std::string(model::PieceTitle(p)) + " " +
           model::SquareName(solution.square[p]);
  }
  return out;
}

}  // namespace

std::vector<std::string> FramedPanel(const std::string& heading, const std::string& text) {
  // Roomiest first: a space inside the frame on each side, a rule under the heading and the
  // closing line; then without the spaces, without the closing line, without the rule.
  struct Layout {
    int margin;
    bool closing;
    bool rule;
  };
  constexpr Layout kLayouts[] = {
      {1, true, true}, {0, true, true}, {0, false, true}, {0, false, false}};
  for (const Layout& layout : kLayouts) {
    const auto inner = static_cast<std::size_t>(kPanelColumns - 2 - 2 * layout.margin);
    const std::vector<std::string> body = Wrap(text, inner);
    const int fixed = 3 + (layout.rule ? 1 : 0) + (layout.closing ? 2 : 0);
    if (static_cast<int>(body.size()) + fixed > kPanelRows && layout.rule) continue;
    const std::string pad(static_cast<std::size_t>(layout.margin), ' ');
    auto row = [&](const std::string& s) {
      return platform::ScreenText("\u2551" + pad + s + std::string(inner - s.size(), ' ') + pad +
                                  "\u2551");
    };
    const std::string bar = Repeat("\u2550", kPanelColumns - 2);
    std::vector<std::string> lines = {platform::ScreenText("\u2554" + bar + "\u2557"),
                                      row(heading.substr(0, inner))};
    if (layout.rule) lines.push_back(platform::ScreenText("\u2560" + bar + "\u2563"));
    for (const std::string& line : body) {
      if (static_cast<int>(lines.size()) + (layout.closing ? 3 : 1) > kPanelRows) break;
      lines.push_back(row(line));
    }
    if (layout.closing) {
      lines.push_back(row(""));
      lines.push_back(row(Centred(kClosing, inner)));
    }
    lines.push_back(platform::ScreenText("\u255A" + bar + "\u255D"));
    return lines;
  }
  return {};
}

std::vector<std::string> HintLines() {
  const model::BoardCounts counts = model::CountsOnBoard();
  const int puzzle = play::CurrentPuzzle();
  const bool board = std::any_of(counts.begin(), counts.end(), [](int c) { return c != 0; });
  lastLevel = 0;
  if (puzzle == 0 || !board) {
    return FramedPanel("Hint", "Hints come with a puzzle: choose the adapter first.");
  }
  if (puzzle != hints.puzzle || counts != hints.counts) {
    hints.puzzle = puzzle;
    hints.counts = counts;
    hints.solution = model::Solve(counts);
    hints.shown = 0;
  }
  const std::vector<model::SolveStep>& steps = hints.solution.steps;
  if (hints.shown < steps.size()) {
    const model::SolveStep& step = steps[hints.shown++];
    lastLevel = static_cast<int>(hints.shown);
    return FramedPanel("Hint " + std::to_string(hints.shown) + " of " +
                           std::to_string(steps.size()) + ": " +
                           model::TechniqueName(step.technique),
                       step.text);
  }
  lastLevel = static_cast<int>(steps.size()) + 1;
  return FramedPanel("No more hints",
                     hints.solution.solved
                         ? "Every piece is found: " + Placed(hints.solution) +
                               ". Type them in, or click them, to go on."
                         : "The hints have found " + Placed(hints.solution) + " so far.");
}

int LastHintLevel() {
  return lastLevel;
}

void ResetHints() {
  hints = Hints{};
  lastLevel = 0;
}

}  // namespace tessal::shell
