// Reads the attack counts off the screen as a player sees them: the digit glyph in each square,
// told apart by its pixels in the counts' ink of adapter class 3.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "support/position_rules.h"
#include "support/program_run.h"

namespace tessal::reliability {

// The rules' words, as the soak and the fuzz target use them.
using test::Allowed;
using test::AllowedPositions;
using test::CountIndex;
using test::Counts;
using test::CountsOf;
using test::Position;
using test::PositionsShowing;
using test::Square;
using test::SquaresClash;
using test::VerdictRow;

class CountReader {
 public:
  // Draws the nine digits once on a scratch screen in the counts' ink and keeps their pixels.
  // Needs a backend installed; leaves the screen and the display state as at program start.
  CountReader();

  // The digit shown in every square, or nothing (and the reason) when a square shows none.
  std::optional<Counts> Read(std::string& problem) const;

  // Whether the square shows no pixel in the counts' ink, only pixels of other colours and at
  // least one in `ink` (a piece drawn over its count).
  bool CoveredBy(Square square, int ink) const;

  static constexpr int kCountInk = 1;

 private:
  using Picture = std::bitset<100>;  // the 10x10 block at pen + (1, 1), row by row
  static Picture PictureAt(int penX, int penY, int ink);

  std::array<Picture, 9> digits_;
};

// A backend that is the player: each time the program reads a key, it looks at the screen and
// answers with the key NextKey gives. Every read gets a key at once, so one call of CollectKeys
// is one key read. The first key chooses adapter class 3, whose counts the reader knows.
class ScreenPlayer : public platform::Backend {
 public:
  std::string OpenDisplay() override { return {}; }
  void Present(const platform::Pixels&, const platform::Palette&) override {}
  bool CollectKeys(platform::KeyQueue& keys) override {
    if (keys.empty()) keys.push_back(started_ ? NextKey() : FirstKey());
    return true;
  }
  void WaitForInput() override {}
  void Shutdown() override {}

  // Call once the backend is installed, before the program runs.
  void ReadyReader() { reader_.emplace(); }

 protected:
  virtual std::string NextKey() = 0;
  std::optional<CountReader> reader_;

 private:
  std::string FirstKey() {
    started_ = true;
    return "2";
  }
  bool started_ = false;
};

}  // namespace tessal::reliability
