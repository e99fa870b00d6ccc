// The hints' two levels, nudge and fact, from a step of the chain and the counts.
#include "model/hint_words.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "model/words.h"

namespace tessal::model {
namespace {

// Squares in ascending order. The lists are a handful of squares; an insertion sort is all
// they need and takes the page a fraction of std::sort's code.
void SortSquares(std::vector<int>& squares) {
  for (std::size_t i = 1; i < squares.size(); ++i) {
    const int square = squares[i];
    std::size_t j = i;
    for (; j > 0 && squares[j - 1] > square; --j) squares[j] = squares[j - 1];
    squares[j] = square;
  }
}

using words::Join;
using words::PatternWords;
using words::Pieces;
using words::Squares;

// A fact for the board that names its squares is kept to this length, so that with its heading
// it fits the band; a longer one leans on its marks instead.
constexpr std::size_t kNamedLimit = 110;

// The parts of a step the hints speak of.
struct Parts {
  std::vector<int> fits;          // open before the step, showing 0, on no line of a placed piece
  std::vector<int> lights;        // ruled out: from there it would attack a 0
  std::vector<int> usedUp;        // ruled out: ... a square the placed pieces already fill
  std::vector<int> clashWitness;  // placed pieces' squares that rule squares out
  std::vector<const Exclusion*> reasons;  // lights and used-up rulings, in order
  bool restricted = false;                // the step starts from squares narrowed before
};

void AddOnce(std::vector<int>& list, int square) {
  if (std::find(list.begin(), list.end(), square) == list.end()) list.push_back(square);
}

Parts PartsOf(const SolveStep& step) {
  Parts parts;
  parts.restricted = static_cast<int>(step.openBefore.size()) < kSquareCount;
  // The squares the step rules out by the 0 rule or a clash alone (the last ruling of a square
  // decides), a bit each.
  std::uint64_t easy = 0;
  for (const Exclusion& e : step.why) {
    const std::uint64_t bit = std::uint64_t{1} << e.square;
    easy = e.why == Ruling::kShows || e.why == Ruling::kClash ? easy | bit : easy & ~bit;
  }
  for (int s : step.openBefore) {
    if ((easy >> s & 1) == 0) parts.fits.push_back(s);
  }
  for (const Exclusion& e : step.why) {
    if (e.why == Ruling::kClash) AddOnce(parts.clashWitness, e.witness);
    if (e.why == Ruling::kLights) parts.lights.push_back(e.square);
    if (e.why == Ruling::kUsedUp) parts.usedUp.push_back(e.square);
    if (e.why == Ruling::kLights || e.why == Ruling::kUsedUp) parts.reasons.push_back(&e);
  }
  SortSquares(parts.clashWitness);
  return parts;
}

std::vector<HintMark> Marks(const std::vector<int>& squares, HintMarkKind kind) {
  std::vector<HintMark> marks;
  for (int s : squares) marks.push_back({s, kind});
  return marks;
}

std::string Title(int piece) {
  return std::string("the ") + PieceTitle(piece);
}

std::string Capital(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// "the Bishop on d3 and the Rook on a5": the pieces of the bits, on the chain's squares.
std::string PiecesOn(std::uint8_t bits, const Solution& solution) {
  std::vector<std::string> out;
  for (int p = King; p <= Rook; ++p) {
    if ((bits & (1u << p)) == 0) continue;
    std::string piece = Title(p);
    if (solution.square[p] >= 0) piece += " on " + SquareName(solution.square[p]);
    out.push_back(piece);
  }
  return Join(out);
}

// "from h6 it would attack h7, which shows 1 and is already attacked by the Bishop on d3"
std::string AttackReason(const Exclusion& e, const BoardCounts& counts, const Solution* solution,
                         const char* it = "it") {
  std::string s = "from " + SquareName(e.square) + " " + it + " would attack " +
                  SquareName(e.witness) + ", which shows " + std::to_string(counts[e.witness]);
  if (e.why == Ruling::kUsedUp) {
    s += " and is already attacked by " +
         (solution != nullptr ? PiecesOn(e.pieces, *solution) : Pieces(e.pieces));
  }
  return s;
}

// What a square ruled out for a piece at a step could be checked by: the squares to look at.
std::vector<int> EvidenceOf(const Exclusion& e) {
  if (e.why == Ruling::kShows || e.why == Ruling::kContradiction || e.why == Ruling::kNoRoom) {
    return {};
  }
  return {e.witness};
}

// The reason of a counting ruling in a text for the board: in full, but without the list of
// pieces that have no square left, which the words form gives.
std::string ShortCountingReason(const SolveStep& step, const Exclusion& e,
                                const BoardCounts& counts) {
  // "there" when the sentence's head names the square ruled out, else the square itself.
  const std::string there = step.on >= 0 ? "on " + SquareName(e.square) : std::string("there");
  std::string reason;
  if (e.why == Ruling::kTally && !e.tooMany) {
    const std::string w = SquareName(e.witness);
    reason = "with it " + there + ", " + w + " shows " + std::to_string(counts[e.witness]) +
             " but " +
             (e.least == 0   ? std::string("no piece")
              : e.least == 1 ? std::string("only one piece")
                             : "at most " + std::to_string(e.least) + " pieces") +
             " could attack it then";
  } else if (e.why == Ruling::kTally && e.pieces != 0) {
    // Too many: the pieces sure to attack the square, it among them when it does.
    const bool self = e.least > std::popcount(e.pieces);
    reason = "with it " + there + ", " + SquareName(e.witness) + " shows " +
             std::to_string(counts[e.witness]) + " but " + (self ? "it and " : "") +
             Pieces(e.pieces) + " would attack it wherever they stand";
  } else if (e.why == Ruling::kNoRoom) {
    reason = "every square still open to " + Pieces(e.pieces) + " shares a line with " +
             SquareName(e.square) + " or is a knight's move from it";
  } else {
    reason = words::CountingReason(step, e, counts);
  }
  return reason;
}

}  // namespace

HintLevel StepNudge(const SolveStep& step, HintForm form) {
  const Parts parts = PartsOf(step);
  const std::string piece = Capital(Title(step.piece));
  const bool board = form == HintForm::kBoard;
  HintLevel level;
  if (step.technique == Technique::kZero) {
    // Only the 0 rule and the lines of the pieces found: mark (or name) the pieces' squares,
    // or, when earlier steps narrowed the piece down, the squares still open to it.
    if (parts.restricted) {
      level.text = piece + ": which " + (board ? std::string("framed square") : "square") +
                   " still open to it is on no line of a piece found, nor a knight's move from "
                   "one?";
      if (board) level.marks = Marks(step.openBefore, HintMarkKind::kLook);
      return level;
    }
    const std::string found = board ? std::string("the pieces found (framed)")
                                    : "the pieces found on " + Squares(parts.clashWitness);
    level.text =
        piece + ": find the one 0 on no line of " + found + " and no knight's move from them.";
    level.marks = Marks(parts.clashWitness, HintMarkKind::kLook);
    return level;
  }
  // The candidates are framed on the board; in words they are said, not named, so that the
  // answer is not among the names.
  const std::string where = board              ? "the framed 0s"
                            : parts.restricted ? "the squares still open to it"
                            : parts.clashWitness.empty()
                                ? "the 0s"
                                : "the 0s off the lines of the pieces found";
  const std::string attacks = std::string(" It attacks ") + PatternWords(step.piece) + ".";
  switch (step.technique) {
    case Technique::kPattern:
      level.text = piece + "." + attacks +
                   (step.on >= 0 ? " Of " + where + ", find the one from which it attacks no 0."
                                 : " From which of " + where + " would it attack a 0?");
      break;
    case Technique::kSubtract:
      level.text = piece + ". Take off what the pieces found attack: " +
                   (step.on >= 0 ? "from one of " + where +
                                       " it attacks no square whose count they already fill."
                                 : "from which of " + where +
                                       " would it attack a 0, or a square whose count they"
                                       " already fill?");
      break;
    case Technique::kCount:
    case Technique::kTrial: {
      const Exclusion& e = step.why.front();
      if (e.why == Ruling::kTally) {
        level.text = piece + ": look at " + (board ? "the framed square" : SquareName(e.witness)) +
                     ", how many pieces must attack it and how many still can.";
        level.marks = Marks({e.witness}, HintMarkKind::kLook);
        return level;
      }
      level.text =
          e.why == Ruling::kNoRoom
              ? piece + ": for each square still open to it, would " + Pieces(e.pieces) +
                    " keep a square?"
              : piece + ": suppose it on each square still open to it, and follow the" + " counts.";
      level.marks = Marks(step.openBefore, HintMarkKind::kLook);
      return level;
    }
    case Technique::kZero:
      break;
  }
  level.marks = Marks(parts.fits, HintMarkKind::kLook);
  return level;
}

HintLevel StepFact(const SolveStep& step, const BoardCounts& counts) {
  const Parts parts = PartsOf(step);
  const std::string piece = Capital(Title(step.piece));
  HintLevel level;
  if (step.technique >= Technique::kCount) {
    const Exclusion& e = step.why.front();
    const std::string reason = ShortCountingReason(step, e, counts);
    level.text = (step.on >= 0 ? piece + " stands on " + SquareName(step.on)
                               : piece + " cannot stand on " + SquareName(e.square)) +
                 ": " + reason + ".";
    level.marks = Marks({step.on >= 0 ? step.on : e.square}, HintMarkKind::kFound);
    for (int w : EvidenceOf(e)) level.marks.push_back({w, HintMarkKind::kLook});
    return level;
  }
  if (step.technique == Technique::kZero) {
    level.text = piece + " stands on " + SquareName(step.on) + ": every other 0" +
                 (parts.restricted ? " still open to it" : "") +
                 " shares a line with a framed square or is a knight's move from one.";
    level.marks = Marks({step.on}, HintMarkKind::kFound);
    for (int w : parts.clashWitness) level.marks.push_back({w, HintMarkKind::kLook});
    return level;
  }
  std::string head =
      step.on >= 0 ? piece + " stands on " + SquareName(step.on) : piece + " cannot stand on ";
  std::vector<int> ruled = parts.lights;
  ruled.insert(ruled.end(), parts.usedUp.begin(), parts.usedUp.end());
  SortSquares(ruled);
  if (parts.reasons.size() <= 2) {
    // Few enough to name each with the square it would attack, when that is short enough.
    std::vector<std::string> each;
    for (const Exclusion* e : parts.reasons) each.push_back(AttackReason(*e, counts, nullptr));
    const std::string text =
        head + (step.on < 0 ? Squares(ruled, "or") : std::string()) + ": " + Join(each) + ".";
    if (text.size() <= kNamedLimit) {
      level.text = text;
      if (step.on >= 0) level.marks.push_back({step.on, HintMarkKind::kFound});
      for (const Exclusion* e : parts.reasons) {
        if (step.on < 0) level.marks.push_back({e->square, HintMarkKind::kFound});
        level.marks.push_back({e->witness, HintMarkKind::kLook});
      }
      return level;
    }
  }
  const char* what = parts.usedUp.empty()   ? "a 0"
                     : parts.lights.empty() ? "a square the pieces found already fill"
                                            : "a 0 or a square the pieces found already fill";
  if (step.on >= 0) {
    level.text = head + ": from every other framed square it would attack " + what + ".";
    level.marks.push_back({step.on, HintMarkKind::kFound});
    for (int s : ruled) level.marks.push_back({s, HintMarkKind::kLook});
  } else {
    level.text = head + "the squares framed twice: from each it would attack " + what + ".";
    level.marks = Marks(ruled, HintMarkKind::kFound);
  }
  return level;
}

RuledOut WhereRuledOut(const Solution& solution, int piece, int square) {
  for (const SolveStep& step : solution.steps) {
    if (step.piece != piece) continue;
    for (const Exclusion& e : step.why) {
      if (e.square == square) return {&step, &e};
    }
  }
  return {};
}

HintLevel WrongSquareNudge(int piece, int square, const RuledOut& ruling) {
  HintLevel level;
  const std::string head = "Your " + std::string(PieceTitle(piece)) + " on " + SquareName(square) +
                           " cannot stand there.";
  const Exclusion& e = *ruling.why;
  switch (e.why) {
    case Ruling::kShows:
      level.text = head + " What did its square show before the piece covered it?";
      break;
    case Ruling::kClash:
      level.text = head + " Look at the framed square: the counts put a piece there.";
      break;
    case Ruling::kLights:
    case Ruling::kUsedUp:
      level.text = head + " Look at the framed square and the pieces that attack it.";
      break;
    case Ruling::kTally:
      level.text = head + " Count how many pieces could attack the framed square then.";
      break;
    case Ruling::kNoRoom:
    case Ruling::kContradiction:
      level.text = head + " Where would the other pieces go then?";
      break;
  }
  level.marks = Marks(EvidenceOf(e), HintMarkKind::kLook);
  return level;
}

HintLevel WrongSquareFact(int piece, int square, const RuledOut& ruling, const Solution& solution,
                          const BoardCounts& counts) {
  HintLevel level;
  const std::string name = SquareName(square);
  const std::string head = "Your " + std::string(PieceTitle(piece)) + " cannot stand on " + name;
  const Exclusion& e = *ruling.why;
  std::string reason;
  switch (e.why) {
    case Ruling::kShows:
      reason = name + " shows " + std::to_string(counts[square]) +
               ", and every hidden piece stands on a 0";
      break;
    case Ruling::kClash: {
      int other = King;
      while (other < Rook && (e.pieces & (1u << other)) == 0) ++other;
      const std::string there = SquareName(e.witness);
      const int dx = std::abs(FileOfSquare(square) - FileOfSquare(e.witness));
      const int dy = std::abs(RowOfSquare(square) - RowOfSquare(e.witness));
      const std::string how = e.witness == square ? "it is the square"
                              : dx * dy == 2
                                  ? "it is a knight's move from " + there + ", the square"
                                  : "it shares a line with " + there + ", the square";
      reason = how + " the counts give " + Title(other);
      break;
    }
    case Ruling::kLights:
    case Ruling::kUsedUp:
      reason = AttackReason(e, counts, &solution);
      break;
    default:
      reason = ShortCountingReason(*ruling.step, e, counts);
      break;
  }
  level.text = head + ": " + reason + ".";
  level.marks = Marks({square}, HintMarkKind::kFound);
  for (int w : EvidenceOf(e)) level.marks.push_back({w, HintMarkKind::kLook});
  return level;
}

std::string PlacedPieces(const Solution& solution) {
  std::vector<std::string> out;
  for (int p = King; p <= Rook; ++p) {
    if (solution.square[p] >= 0) out.push_back(Title(p) + " " + SquareName(solution.square[p]));
  }
  return Join(out);
}

}  // namespace tessal::model
