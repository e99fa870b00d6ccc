// The board view as it must look, built from its geometry, to compare the screen with.
#include "board_picture.h"

#include <cstdint>
#include <sstream>

#include "display/glyphs.h"
#include "display/profile.h"
#include "model/board.h"
#include "support/board_geometry.h"

namespace tessal::test {
namespace {

// Away from the screen's corner, so that glyph pixels left of or above the pen are caught too, as
// negative offsets.
constexpr int kScratchPen = 20;

// Draws one glyph on a cleared screen and keeps each non-zero pixel as an offset from the pen: a
// pixel at (23,25) becomes (3,5). The colour is dropped, so a stamp can be put down in another
// ink.
Stamp Record(void (*draw)(int), int index) {
  platform::ClearScreen();
  display::MovePen({kScratchPen, kScratchPen});
  draw(index);
  Stamp stamp;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      if (platform::PixelAt(x, y) != 0) stamp.emplace_back(x - kScratchPen, y - kScratchPen);
    }
  }
  return stamp;
}

}  // namespace

// Takes over the screen and the display state and resets both at the end, so call it before
// drawing the view to be compared.
GlyphStamps CaptureGlyphStamps() {
  platform::ResetScreen();
  platform::SetScreenMode(13);
  display::ChooseAdapterClass("2");  // class 3, whose ink is the requested colour
  display::ChooseInk(9);
  GlyphStamps stamps;
  for (int d = 0; d <= 8; ++d) stamps.digits[d] = Record(display::DrawDigit, d);
  for (int f = 1; f <= 8; ++f) stamps.letters[f] = Record(display::DrawLetter, f);
  for (int k = 1; k <= 5; ++k) stamps.icons[k] = Record(display::DrawPieceIcon, k);
  display::ResetDisplayState();
  platform::ResetScreen();
  return stamps;
}

// There is no bounds check: an x past the right edge would land in the next row.
void ExpectedPicture::Set(int x, int y, int colour) {
  pixels[y * platform::kScreenWidth + x] = static_cast<std::uint8_t>(colour);
}

// Later steps paint over earlier ones, so the order matters.
void ExpectedPicture::Board() {
  // The frame, then the grid lines and the squares' interiors inside it.
  const geometry::Box frame = geometry::kBoardFrame;
  for (int y = frame.y1; y <= frame.y2; ++y) {
    for (int x = frame.x1; x <= frame.x2; ++x) Set(x, y, look_.frameColour);
  }
  for (int y = geometry::kBoardArea.y1; y <= geometry::kBoardArea.y2; ++y) {
    for (int x = geometry::kBoardArea.x1; x <= geometry::kBoardArea.x2; ++x) {
      // Covers the whole area; the interiors painted next leave this colour only in the gaps, as
      // grid lines.
      Set(x, y, look_.filled ? look_.gridColour : look_.checkerColour);
    }
  }
  for (int row = 1; row <= 8; ++row) {
    for (int file = 1; file <= 8; ++file) {
      const geometry::Box square = geometry::SquareInterior(file, row);
      int colour = 0;
      // Row 1 is the top, rank 8: a8 gives 1 + 1, even, so checkerColour; a1 gives 1 + 8, odd, so
      // boardFill.
      if (look_.filled) colour = (file + row) % 2 == 0 ? look_.checkerColour : look_.boardFill;
      for (int y = square.y1; y <= square.y2; ++y) {
        for (int x = square.x1; x <= square.x2; ++x) Set(x, y, colour);
      }
    }
  }
  for (int row = 1; row <= 8; ++row) {
    const geometry::Point pen = geometry::RankLabelPen(row);
    Put(stamps_.digits[9 - row], pen.x, pen.y, look_.labelInk);
  }
  for (int file = 1; file <= 8; ++file) {
    const geometry::Point pen = geometry::FileLabelPen(file);
    Put(stamps_.letters[file], pen.x, pen.y, look_.labelInk);
  }
}

// An 18 by 18 box whose one-pixel edge surrounds a 16 by 16 inside cleared to 0.
void ExpectedPicture::CellFrame(int penX, int penY, int ink) {
  for (int y = penY - 1; y <= penY + 16; ++y) {
    for (int x = penX - 1; x <= penX + 16; ++x) {
      const bool edge = x == penX - 1 || x == penX + 16 || y == penY - 1 || y == penY + 16;
      Set(x, y, edge ? ink : 0);
    }
  }
}

void ExpectedPicture::Panel() {
  for (int k = 1; k <= 5; ++k) {
    CellFrame(35, 12 + 30 * k, look_.panelInk);
    // Must follow CellFrame, which would wipe the icon.
    Put(stamps_.icons[k], 36, 13 + 30 * k, look_.panelInk);
  }
  CellFrame(269, 87, look_.panelInk);
  CellFrame(269, 117, look_.panelInk);
}

// Reads AttackCount as it stands at the call, zeros included. Call it after Board, which repaints
// the squares; counts must be 0 to 8 to have a stamp.
void ExpectedPicture::Counts() {
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const geometry::Point pen = geometry::CountPen(x, y);
      Put(stamps_.digits[model::AttackCount[x][y]], pen.x, pen.y, look_.countInk);
    }
  }
}

void ExpectedPicture::Put(const Stamp& stamp, int penX, int penY, int ink) {
  for (const auto& [dx, dy] : stamp) Set(penX + dx, penY + dy, ink);
}

// Returns an empty string on a match. All differences are counted, but pixel and text details stop
// after the eighth.
std::string CompareWithScreen(const platform::Pixels& want, const ClassLook& look) {
  std::ostringstream out;
  int differences = 0;
  const platform::Rgb text = platform::CurrentPalette()[look.textColour];
  if (text.r != 255 || text.g != 255 || text.b != 255) {
    ++differences;
    out << " the text colour " << look.textColour << " is not white";
  }
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const int got = platform::PixelAt(x, y);
      const bool promptRow = y >= 8 && y <= 15;
      // These pixels belong to text row 2. Letter shapes are not compared, only that each pixel is
      // background or text colour; the loop below checks the characters.
      const bool ok = promptRow ? (got == 0 || got == look.textColour)
                                : got == want[y * platform::kScreenWidth + x];
      if (!ok && ++differences <= 8) {
        out << " (" << x << "," << y << ") is " << got;
        if (!promptRow) out << " not " << int{want[y * platform::kScreenWidth + x]};
      }
    }
  }
  for (int column = 1; column <= platform::kTextColumns; ++column) {
    for (int row = 1; row <= platform::kTextRows; ++row) {
      // Reads kPrompt at every column, so it must span a full text row. The cast keeps character
      // codes above 127 from turning negative.
      const int wantText = row == 2 ? static_cast<std::uint8_t>(kPrompt[column - 1]) : 0;
      if (platform::TextAt(row, column) != wantText && ++differences <= 8) {
        out << " text (" << row << "," << column << ") is " << int{platform::TextAt(row, column)};
      }
    }
  }
  if (differences == 0) return "";
  return std::to_string(differences) + " differences:" + out.str();
}

}  // namespace tessal::test
