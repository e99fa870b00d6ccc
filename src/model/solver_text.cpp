// The solver's sentences: one step's fact and reasons in words a player can check on the board.
#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "model/solver.h"
#include "model/words.h"

namespace tessal::model {
namespace {

// A step that leaves more squares than this names those it rules out rather than those left.
constexpr std::size_t kLongList = 12;

using words::Join;
using words::PatternWords;
using words::Pieces;
using words::Squares;

std::string Count(int n) {
  return std::to_string(n);
}

}  // namespace

namespace words {

// Returns a bare clause, without capital or full stop, so that StepSentence can chain several with
// semicolons. The rulings not handled here give an empty string, because StepSentence words those
// itself, grouping squares that are ruled out alike.
std::string CountingReason(const SolveStep& step, const Exclusion& e, const BoardCounts& counts) {
  const std::string t = SquareName(e.square);
  const std::string c = e.witness >= 0 ? SquareName(e.witness) : "";
  switch (e.why) {
    case Ruling::kTally:
      // `least` is a lower bound in this branch and an upper bound in the other. A witness showing
      // 1 with `least` 2 reads "(showing 1) would be attacked by at least 2 pieces"; one showing 3
      // with `least` 2 reads "shows 3 but at most 2 pieces could attack it then".
      if (e.tooMany) {
        return "with it on " + t + ", " + c + " (showing " + Count(counts[e.witness]) +
               ") would be attacked by at least " + Count(e.least) + " pieces" +
               (e.pieces != 0 ? ", " + Pieces(e.pieces) + " wherever they stand" : std::string());
      } else {
        const std::string most = e.least == 0 ? "no piece could attack it then"
                                 : e.least == 1
                                     ? "only one piece could attack it then"
                                     : "at most " + Count(e.least) + " pieces could attack it then";
        const bool one = std::popcount(e.pieces) == 1;
        return "with it on " + t + ", " + c + " shows " + Count(counts[e.witness]) + " but " +
               most +
               (e.pieces == 0 ? std::string()
                : one ? " (" + Pieces(e.pieces) + " has no square left from which it attacks " + c +
                            ")"
                      : " (none of " + Pieces(e.pieces) +
                            " has a square left from which it attacks " + c + ")");
      }
    case Ruling::kNoRoom:
      return "on " + t + " it would leave " + Pieces(e.pieces) +
             " no square, as all those still open to it share a line with " + t +
             " or are a knight's move from it";
    case Ruling::kContradiction: {
      std::string s = "if it stood on " + t + ", ";
      std::vector<std::string> forced;
      // The forced placements belong to the step, not to the exclusion, so each contradiction
      // within one step recounts the same chain.
      for (const auto& f : step.forced) {
        forced.push_back(std::string("the ") + PieceTitle(f[0]) + " on " + SquareName(f[1]));
      }
      if (!forced.empty()) s += "the counts would force " + Join(forced, "and") + ", and then ";
      return s + "the " + PieceTitle(step.stuck) + " would have no square that fits the counts";
    }
    default:
      return {};
  }
}

}  // namespace words

// Works in two passes: the exclusions are first sorted into buckets by ruling, then the buckets
// are worded and put together as head, colon, scope and reasons. The scope covers numbers above 0
// and the lines of placed pieces; the reasons follow as attacked zeros, used-up counts, and last
// the counting and trial clauses in the order of `why`.
std::string StepSentence(const SolveStep& step, const BoardCounts& counts) {
  std::vector<int> shows;
  std::map<int, std::uint8_t> clashing;  // placed pieces' squares that rule something out
  std::vector<int> clashed;
  std::vector<std::string> taken;  // squares other pieces stand on
  std::vector<const Exclusion*> lights;
  std::map<int, std::vector<int>> usedUp;  // by the square whose count is used up
  std::map<int, std::uint8_t> usedUpBy;
  std::vector<std::string> reasons;
  for (const Exclusion& e : step.why) {
    const std::string t = SquareName(e.square);
    const std::string c = e.witness >= 0 ? SquareName(e.witness) : "";
    switch (e.why) {
      case Ruling::kShows:
        shows.push_back(e.square);
        break;
      case Ruling::kClash:
        // A clash has the placed piece's square as its witness, so equality means the ruled-out
        // square is the one that piece occupies, which needs its own wording. The `taken` clauses
        // are printed only when the open squares are already narrowed down; with all 64 open, the
        // piece is entered in `clashing` as well so that the scope still names it.
        if (e.square == e.witness) {
          taken.push_back(t + " is the square of " + Pieces(e.pieces));
          if (static_cast<int>(step.openBefore.size()) == kSquareCount) {
            clashing[e.witness] = e.pieces;
          }
        } else {
          clashing[e.witness] = e.pieces;
          clashed.push_back(e.square);
        }
        break;
      case Ruling::kLights:
        lights.push_back(&e);
        break;
      case Ruling::kUsedUp:
        // Grouping by witness lets several squares share one clause: "from a1 or b1 it would
        // attack" the same filled square. The pieces named for the group are those of the last
        // exclusion read for that witness.
        usedUp[e.witness].push_back(e.square);
        usedUpBy[e.witness] = e.pieces;
        break;
      case Ruling::kTally:
      case Ruling::kNoRoom:
      case Ruling::kContradiction:
        reasons.push_back(words::CountingReason(step, e, counts));
        break;
    }
  }
  std::vector<std::string> fills;
  for (const auto& [witness, squares] : usedUp) {
    fills.push_back("from " + Squares(squares, "or") + " it would attack " + SquareName(witness) +
                    ", which shows " + Count(counts[witness]) + " and is already attacked by " +
                    Pieces(usedUpBy[witness]));
  }
  // Goes in front of the counting clauses already collected; the clause about zeros is later
  // inserted in front of these in turn.
  reasons.insert(reasons.begin(), fills.begin(), fills.end());
  // The squares the easy rules leave, before the reasons proper.
  std::vector<int> left;  // after this step
  std::vector<int> fits;  // after the 0 rule and the placed pieces' lines
  for (int s : step.openBefore) {
    bool out = false;
    bool easy = false;
    for (const Exclusion& e : step.why) {
      if (e.square != s) continue;
      out = true;
      // Only the two rulings that the scope words count as easy. Ten open squares, of which three
      // show numbers, two clash and four attack a 0, give five in `fits` and one in `left`.
      easy = e.why == Ruling::kShows || e.why == Ruling::kClash;
    }
    if (!out) left.push_back(s);
    if (!easy) fits.push_back(s);
  }
  // `fits` less `left` is what the harder rulings remove. With four squares in `lights`, one in
  // `left` and five in `fits`, 4 + 1 = 5, so "every other one" is exact; one further square
  // removed by a tally would make `fits` six, and the squares must then be listed.
  if (!lights.empty()) {
    // Whether every square the easy rules leave, bar those left after the step, attacks a 0.
    const bool lightsAllOthers = lights.size() + left.size() == fits.size();
    std::string s;
    if (lights.size() <= 3) {
      std::vector<std::string> each;
      // Only the first item carries the verb, giving "from a1 it would attack a5 and from b2 b7".
      for (const Exclusion* e : lights) {
        each.push_back("from " + SquareName(e->square) +
                       (each.empty() ? " it would attack " : " ") + SquareName(e->witness));
      }
      s = Join(each, "and") + (lights.size() == 1 ? ", which shows 0" : ", which show 0");
      s = "it attacks " + std::string(PatternWords(step.piece)) + ", and " + s;
    } else {
      std::vector<int> squares;
      for (const Exclusion* e : lights) squares.push_back(e->square);
      s = std::string("it attacks ") + PatternWords(step.piece) + ", and from " +
          (lights.size() == step.why.size() || lightsAllOthers ? "every other one"
                                                               : Squares(squares)) +
          " it would attack a square that shows 0";
    }
    reasons.insert(reasons.begin(), s);
  }

  std::string scope;
  const bool restricted = static_cast<int>(step.openBefore.size()) < kSquareCount;
  if (restricted) {
    scope = "of " + Squares(step.openBefore) + ", the squares still open to it";
  } else if (!shows.empty()) {
    scope = "it stands on a 0, as every hidden piece does";
  }
  if (!clashing.empty()) {
    std::vector<std::string> placed;
    for (const auto& [square, bits] : clashing) {
      placed.push_back(Pieces(bits) + " on " + SquareName(square));
    }
    // When restricted, `clashing` is filled only together with `clashed`, so the list of squares
    // here cannot be empty.
    if (restricted) {
      scope += ", " + Squares(clashed) + (clashed.size() == 1 ? " shares" : " share") +
               " a line with " + Join(placed, "or") + " or " +
               (clashed.size() == 1 ? "is" : "are") + " a knight's move from it";
    } else {
      scope += (scope.empty() ? "it" : ", and") + std::string(" shares no line with ") +
               Join(placed, "or") + " and is no knight's move from " +
               (placed.size() == 1 ? "it" : "any of them");
    }
  }
  // From the whole board, "no line with the Queen" says enough about the Queen's own square.
  if (restricted) {
    for (const std::string& clause : taken) scope += (scope.empty() ? "" : ", ") + clause;
  }
  // Skipped when the easy rules removed nothing, as the clause would only repeat the squares that
  // were open before.
  if (!scope.empty() && fits.size() < step.openBefore.size()) {
    scope += ", which leaves " + Squares(fits);
  }

  // Every square ruled out is named, those that show more than 0 by that rule alone.
  std::vector<int> named;
  for (int square : step.notOn) {
    if (std::find(shows.begin(), shows.end(), square) == shows.end()) named.push_back(square);
  }
  std::string head = std::string("The ") + PieceTitle(step.piece) + " stands on " +
                     (step.on >= 0 ? SquareName(step.on) : Squares(left, "or"));
  // With 12 squares left they are still listed; with 13 the head turns negative. If each excluded
  // square shows a number above 0, `named` is empty and "stands on a 0" says it all.
  if (step.on < 0 && left.size() > kLongList) {
    head = std::string("The ") + PieceTitle(step.piece) +
           (named.empty() ? " stands on a 0" : " cannot stand on " + Squares(named, "or"));
  }
  std::vector<std::string> parts;
  if (!scope.empty()) parts.push_back(scope);
  for (std::string& reason : reasons) parts.push_back(std::move(reason));
  std::string sentence = head + ": ";
  for (std::size_t i = 0; i < parts.size(); ++i) sentence += (i > 0 ? "; " : "") + parts[i];
  return sentence + ".";
}

}  // namespace tessal::model
