// The board view as it must look, built from its geometry, to compare the screen with.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace tessal::test {

// What one adapter class looks like, written out here apart from the program's own table.
struct ClassLook {
  const char* name;
  int adapterClass;
  char menuKey;
  int mode;
  bool filled;
  int boardFill, gridColour, checkerColour, frameColour;
  int labelInk, panelInk, countInk, entryInk;  // the inks requests 8, 2, 1 and 10 give
  int textColour;                              // the index of white, which text is printed in
};

inline constexpr ClassLook kClassLooks[] = {
    {"Class1", 1, '1', 1, true, 2, 0, 1, 3, 3, 3, 3, 3, 3},
    {"Class3", 3, '2', 13, true, 6, 0, 3, 7, 8, 2, 1, 10, 15},
    {"Class5", 5, '3', 1, false, 0, 0, 1, 1, 1, 1, 1, 1, 3},
};

inline void PrintTo(const ClassLook& look, std::ostream* out) {
  *out << look.name;
}

// Names the parameterised cases after the class.
inline std::string LookName(const ::testing::TestParamInfo<ClassLook>& param) {
  return param.param.name;
}

inline constexpr char kPrompt[] = "Select piece (1-5) and place (A-H, 1-8).";

// The pixels a glyph sets in Ink, as offsets from the pen.
using Stamp = std::vector<std::pair<int, int>>;

struct GlyphStamps {
  Stamp digits[9];
  Stamp letters[9];  // [1]..[8]
  Stamp icons[6];    // [1]..[5]
};

// Draws every glyph once on a scratch screen and records it; leaves the screen and the display
// state reset.
GlyphStamps CaptureGlyphStamps();

class ExpectedPicture {
 public:
  ExpectedPicture(const ClassLook& look, const GlyphStamps& stamps)
      : look_(look), stamps_(stamps) {}

  // The empty board in the class's style with its frame, and the rank and file labels.
  void Board();
  // The five framed panel cells with their icons and the two empty entry boxes.
  void Panel();
  // The digit of every square's count, from model::AttackCount.
  void Counts();
  // A cell frame at the pen: the 16x16 block black, the 18x18 outline in the ink.
  void CellFrame(int penX, int penY, int ink);
  void Put(const Stamp& stamp, int penX, int penY, int ink);

  platform::Pixels pixels{};

 private:
  void Set(int x, int y, int colour);
  const ClassLook& look_;
  const GlyphStamps& stamps_;
};

// Empty when the screen shows the picture; else how many pixels differ and the first few.
// Text row 2 (pixel rows 8 to 15) is compared apart: it must hold the prompt in the text layer,
// drawn in the class's text colour, white in its palette, on black.
std::string CompareWithScreen(const platform::Pixels& want, const ClassLook& look);

}  // namespace tessal::test
