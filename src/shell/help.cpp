// The help of the port's F1 key, framed in pages.
#include "shell/help.h"

#include <optional>
#include <string>

#include "model/solver.h"
#include "platform/screen.h"
#include "play/puzzle.h"

namespace tessal::shell {
namespace {

HelpDevice device = HelpDevice::kKeyboard;

// The help's pages, framed once for what they depend on (the puzzle named, who the help speaks
// to, the ink) and kept: a player opens the help again and again for the same puzzle.
struct Framed {
  int puzzle;
  HelpDevice device;
  int ink;
  platform::Panel panel;
};
std::optional<Framed> framed;

// The puzzle on the board, which the picture never names.
std::string PuzzleLine() {
  const int puzzle = play::CurrentPuzzle();
  if (puzzle == 0) return "No puzzle yet: first choose the adapter.";
  return "On the board: puzzle " + std::to_string(puzzle) + " (" +
         model::GradeName(model::GradeOfPuzzle(puzzle)) + ").";
}

// A line of the help as the program holds it: a PageLine whose text is fixed, kept as a constant
// (tables of PageLine would each build their texts when the program starts).
struct HelpLine {
  const char* text;
  bool pieces = false;
  bool newPage = false;
};

constexpr HelpLine kRule[] = {
    {"Five pieces hide on the board. Each square's number is how many of them attack it. Find "
     "where each one stands."},
    {.text = "", .pieces = true},
    {"The rule: every piece stands on a 0; no two share a rank, a file or a diagonal, or stand "
     "a knight's move apart. A piece attacks: King its 8 neighbours; Queen its rank, file and "
     "diagonals; Bishop its diagonals; Knight its knight's moves; Rook its rank and file. A "
     "square's number counts the pieces that attack it."},
};

constexpr HelpLine kKeys[] = {
    {.text = "Place a piece: digit 1-5, file A-H, rank 1-8; or click its icon, then its square. "
             "Five placed are judged; a wrong guess clears the board.",
     .newPage = true},
    {"Enter  shows the answer; type it in"},
    {"       (or click it) to go on"},
    {"Esc    ends the game"},
    {"F1     this help"},
    {"F2     a hint: a nudge, then the fact;"},
    {"       F2 again goes on"},
    {"F3 b 7 marks b7 ruled out, the same"},
    {"       again unmarks it"},
    {"Right click  marks or unmarks too"},
    {"F11, Alt+Enter  fullscreen"},
    {"Marks: a hint frames squares to look at, two frames the square it names; yours are "
     "crosses in the corners."},
};

constexpr HelpLine kTaps[] = {
    {.text = "Place a piece: tap its icon at the left, then its square. Five placed are judged; "
             "a wrong guess clears the board.",
     .newPage = true},
    {"Help         this help"},
    {"Hint         a nudge, then the fact;"},
    {"             again goes on"},
    {"Show answer  shows the pieces; tap"},
    {"             them in to go on"},
    {"Mark         while it is down, a tap"},
    {"             marks a square ruled out"},
    {"             or takes the mark away"},
    {"Marks: a hint frames squares to look at, two frames the square it names; yours are "
     "crosses in the corners."},
};

}  // namespace

void SetHelpDevice(HelpDevice chosen) {
  device = chosen;
}

std::vector<PageLine> HelpText() {
  std::vector<PageLine> lines = {{PuzzleLine()}};
  const auto add = [&lines](const auto& part) {
    for (const HelpLine& line : part) lines.push_back({line.text, line.pieces, line.newPage});
  };
  add(kRule);
  if (device == HelpDevice::kTouch) {
    add(kTaps);
  } else {
    add(kKeys);
  }
  return lines;
}

platform::Panel HelpPanel() {
  const int puzzle = play::CurrentPuzzle();
  const int ink = platform::TextColour();
  if (!framed || framed->puzzle != puzzle || framed->device != device || framed->ink != ink) {
    framed = Framed{puzzle, device, ink, FramedPages("Tessal generator: help", HelpText())};
  }
  return framed->panel;
}

void ResetHelp() {
  framed.reset();
}

}  // namespace tessal::shell
