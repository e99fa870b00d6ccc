// The hints of the port's F2 key: the solver's chain, a nudge and a fact a step, following the
// player's entries.
#include "shell/hint.h"

#include <algorithm>
#include <vector>

#include "model/solver.h"
#include "play/puzzle.h"
#include "shell/marks.h"
#include "shell/panel.h"

namespace tessal::shell {
namespace {

// A hint is a step of the chain, or the reason a piece the player entered cannot stand there.
struct HintKey {
  int step;   // the step's index, or -1
  int piece;  // for an entered piece: the piece and its square
  int square;
  friend bool operator==(const HintKey&, const HintKey&) = default;
};

struct Hints {
  int puzzle = 0;
  int board = 0;
  model::BoardCounts counts{};
  model::Solution solution;
  // The hints shown, each once in the order first shown: a few dozen at most, which a list
  // searched from the start holds as well as a set, for a fraction of its code in the page.
  std::vector<HintKey> nudged;  // hints whose nudge was shown
  std::vector<HintKey> told;    // hints whose fact was shown
};

Hints hints;
int lastLevel = 0;

bool Shown(const std::vector<HintKey>& keys, const HintKey& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The square the player entered for the piece, or -1.
int EnteredSquare(int piece) {
  const play::GuessEntry entry = play::GuessOf(piece);
  if (entry.file == 0 || entry.rank == 0) return -1;
  return model::SquareIndex(entry.file, model::RowOfRank(entry.rank));
}

// The hints for the board and the entries now, in the order they are given.
std::vector<HintKey> HintsNow() {
  std::vector<HintKey> out;
  bool right[model::kPieceCount + 1] = {};
  for (int p = model::King; p <= model::Rook; ++p) {
    const int square = EnteredSquare(p);
    if (square < 0) continue;
    if (square == hints.solution.square[p]) {
      right[p] = true;
    } else if (model::WhereRuledOut(hints.solution, p, square).why != nullptr) {
      out.push_back({-1, p, square});
    }
  }
  for (std::size_t i = 0; i < hints.solution.steps.size(); ++i) {
    const int piece = hints.solution.steps[i].piece;
    if (!right[piece]) out.push_back({static_cast<int>(i), piece, -1});
  }
  return out;
}

// The number (from 1) of the chain's step a hint speaks of.
int StepNumber(const HintKey& key) {
  if (key.step >= 0) return key.step + 1;
  const model::RuledOut ruling = model::WhereRuledOut(hints.solution, key.piece, key.square);
  return static_cast<int>(ruling.step - hints.solution.steps.data()) + 1;
}

HintShown LevelOf(const HintKey& key, bool fact) {
  const model::BoardCounts& counts = hints.counts;
  if (key.step < 0) {
    const model::RuledOut ruling = model::WhereRuledOut(hints.solution, key.piece, key.square);
    const model::HintLevel level =
        fact ? model::WrongSquareFact(key.piece, key.square, ruling, hints.solution, counts)
             : model::WrongSquareNudge(key.piece, key.square, ruling);
    return {level.text, level.marks};
  }
  const model::SolveStep& step = hints.solution.steps[static_cast<std::size_t>(key.step)];
  const model::HintLevel level =
      fact ? model::StepFact(step, counts) : model::StepNudge(step, model::HintForm::kBoard);
  return {"Hint " + std::to_string(key.step + 1) + " of " +
              std::to_string(hints.solution.steps.size()) + ": " + level.text,
          level.marks};
}

// The pieces the chain placed, "King a8, Queen b5, ... and Rook f4".
std::string Placed() {
  std::vector<std::string> names;
  for (int p = model::King; p <= model::Rook; ++p) {
    if (hints.solution.square[p] < 0) continue;
    names.push_back(std::string(model::PieceTitle(p)) + " " +
                    model::SquareName(hints.solution.square[p]));
  }
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return out;
}

}  // namespace

HintShown NextHint() {
  const model::BoardCounts counts = model::CountsOnBoard();
  const int puzzle = play::CurrentPuzzle();
  const bool board = std::any_of(counts.begin(), counts.end(), [](int c) { return c != 0; });
  lastLevel = 0;
  if (puzzle == 0 || !board) return {"Hints come with a puzzle: choose the adapter first.", {}};
  if (puzzle != hints.puzzle || counts != hints.counts || play::BoardsShown() != hints.board) {
    // The chain follows from the counts alone: a board drawn again with the same counts (after a
    // wrong verdict) keeps it, and only the hints shown start again.
    const bool sameCounts = hints.puzzle != 0 && counts == hints.counts;
    hints = Hints{.puzzle = puzzle,
                  .board = play::BoardsShown(),
                  .counts = counts,
                  .solution = sameCounts ? std::move(hints.solution) : model::Solve(counts),
                  .nudged = {},
                  .told = {}};
  }
  for (const HintKey& key : HintsNow()) {
    if (Shown(hints.told, key)) continue;
    const bool fact = Shown(hints.nudged, key);
    (fact ? hints.told : hints.nudged).push_back(key);
    lastLevel = StepNumber(key);
    return LevelOf(key, fact);
  }
  lastLevel = static_cast<int>(hints.solution.steps.size()) + 1;
  if (!hints.solution.solved) return {"No more hints: the hints found " + Placed() + ".", {}};
  std::vector<model::HintMark> marks;
  for (int p = model::King; p <= model::Rook; ++p) {
    marks.push_back({hints.solution.square[p], model::HintMarkKind::kFound});
  }
  return {"No more hints. Every piece is found: " + Placed() + ". Type them in to go on.", marks};
}

platform::Panel HintPanel() {
  const HintShown hint = NextHint();
  platform::Panel panel;
  std::vector<std::string> lines = BandLines(hint.text);
  panel.pages.push_back([lines, marks = hint.marks](platform::OverlayPicture& picture) {
    DrawBand(picture, lines);
    DrawHintMarks(picture, marks);
    PaintMarks(picture);  // the player's own crosses stay on top of the hint's frames
  });
  panel.texts.push_back(std::move(lines));
  return panel;
}

int LastHintLevel() {
  return lastLevel;
}

void ResetHints() {
  hints = Hints{};
  lastLevel = 0;
}

}  // namespace tessal::shell
