// The glyph set: vector digits, file letters, piece icons and the cell frame, drawn at the pen.
#include "display/glyphs.h"

#include "display/profile.h"
#include "platform/screen.h"

namespace tessal::display {
namespace {

std::int16_t penX = 0;
std::int16_t penY = 0;

constexpr GlyphOp Op(GlyphKind kind, int dx1, int dy1, int dx2, int dy2,
                     GlyphColour colour = GlyphColour::kInk) {
  return {kind,
          static_cast<std::int8_t>(dx1),
          static_cast<std::int8_t>(dy1),
          static_cast<std::int8_t>(dx2),
          static_cast<std::int8_t>(dy2),
          colour};
}
constexpr GlyphOp L(int dx1, int dy1, int dx2, int dy2) {
  return Op(GlyphKind::kLine, dx1, dy1, dx2, dy2);
}
constexpr GlyphOp B(int dx1, int dy1, int dx2, int dy2) {
  return Op(GlyphKind::kBox, dx1, dy1, dx2, dy2);
}
constexpr GlyphOp F(int dx1, int dy1, int dx2, int dy2) {
  return Op(GlyphKind::kFill, dx1, dy1, dx2, dy2);
}
constexpr GlyphOp P(int dx, int dy) {
  return Op(GlyphKind::kPoint, dx, dy, dx, dy);
}

// The screen service as a glyph's target.
struct Screen {
  void DrawLine(int x1, int y1, int x2, int y2, int colour) {
    platform::DrawLine(x1, y1, x2, y2, colour);
  }
  void DrawBox(int x1, int y1, int x2, int y2, int colour) {
    platform::DrawBox(x1, y1, x2, y2, colour);
  }
  void FillBox(int x1, int y1, int x2, int y2, int colour) {
    platform::FillBox(x1, y1, x2, y2, colour);
  }
  void SetPoint(int x, int y, int colour) { platform::SetPoint(x, y, colour); }
};

// Runs the glyph's operations at the pen in Ink; pixels it does not name keep their colour.
void Draw(const Glyph& glyph) {
  Screen screen;
  RunGlyph(glyph, Pen{PenX, PenY}, Ink, screen);
}

}  // namespace

const std::int16_t& PenX = penX;
const std::int16_t& PenY = penY;

void MovePen(Pen pen) {
  penX = static_cast<std::int16_t>(pen.x);
  penY = static_cast<std::int16_t>(pen.y);
}

// Digits and letters lie within (1, 1)-(10, 10) and use lines and outlined boxes; icons lie
// within (0, 0)-(13, 13) and use filled boxes and points.
// clang-format off
const GlyphTable GlyphSet = {
  .digits = {
    /* 0 */ {{B(2, 1, 9, 10), B(1, 2, 10, 9)}},
    /* 1 */ {{B(1, 9, 10, 10), B(5, 1, 6, 8), L(1, 4, 4, 1), L(1, 5, 4, 2), L(1, 6, 4, 3)}},
    /* 2 */ {{B(1, 1, 10, 2), B(1, 5, 10, 6), B(1, 9, 10, 10), B(9, 3, 10, 4), B(1, 7, 2, 8)}},
    /* 3 */ {{B(1, 1, 9, 2), B(1, 9, 9, 10), B(9, 2, 10, 4), B(9, 7, 10, 9), B(5, 5, 9, 6)}},
    /* 4 */ {{B(1, 1, 2, 6), B(9, 1, 10, 10), B(3, 5, 8, 6)}},
    /* 5 */ {{B(1, 1, 10, 2), B(1, 5, 10, 6), B(1, 9, 10, 10), B(1, 3, 2, 4), B(9, 7, 10, 8)}},
    /* 6 */ {{B(1, 1, 10, 2), B(1, 5, 10, 6), B(1, 9, 10, 10), B(1, 3, 2, 8), B(9, 7, 10, 8)}},
    /* 7 */ {{B(1, 1, 10, 2), L(1, 10, 8, 3), L(2, 10, 9, 3), L(3, 10, 10, 3)}},
    /* 8 */ {{B(2, 1, 9, 2), B(2, 5, 9, 6), B(2, 9, 9, 10), B(1, 2, 2, 4), B(1, 7, 2, 9),
              B(9, 2, 10, 4), B(9, 7, 10, 9)}},
  },
  .letters = {
    /* -- */ {},
    /* A */ {{B(1, 2, 2, 10), B(9, 2, 10, 10), B(2, 1, 9, 2), B(3, 6, 8, 7)}},
    /* B */ {{B(1, 1, 9, 2), B(1, 5, 9, 6), B(1, 9, 9, 10), B(1, 3, 2, 8), B(9, 2, 10, 4),
             B(9, 7, 10, 9)}},
    /* C */ {{B(2, 1, 10, 2), B(2, 9, 10, 10), B(1, 2, 2, 9)}},
    /* D */ {{B(1, 1, 9, 2), B(1, 9, 9, 10), B(1, 3, 2, 8), B(9, 2, 10, 9)}},
    /* E */ {{B(1, 1, 10, 2), B(1, 9, 10, 10), B(3, 5, 6, 6), B(1, 3, 2, 8)}},
    /* F */ {{B(1, 1, 10, 2), B(3, 5, 6, 6), B(1, 3, 2, 10)}},
    /* G */ {{B(1, 1, 10, 2), B(1, 9, 10, 10), B(1, 3, 2, 8), B(9, 5, 10, 8), B(6, 5, 8, 6)}},
    /* H */ {{B(1, 1, 2, 10), B(9, 1, 10, 10), B(3, 5, 8, 6)}},
  },
  .icons = {
    /* -- */ {},
    /* King */ {{F(0, 12, 13, 13), F(2, 10, 11, 11), F(4, 6, 9, 9), F(2, 4, 11, 5),
                 F(0, 3, 13, 3), F(0, 2, 2, 2), F(4, 2, 9, 2), F(11, 2, 13, 2), F(0, 1, 1, 1),
                 F(5, 1, 8, 1), F(12, 1, 13, 1), F(6, 0, 7, 0), P(0, 0), P(13, 0)}},
    /* Queen */ {{F(0, 12, 13, 13), F(2, 10, 11, 11), F(4, 8, 9, 9), F(5, 6, 8, 7),
                  F(4, 5, 9, 5), F(3, 4, 10, 4), F(2, 3, 11, 3), F(1, 2, 12, 2), F(0, 1, 13, 1),
                  F(6, 0, 7, 0), P(0, 0), P(3, 0), P(10, 0), P(13, 0)}},
    /* Bishop */ {{F(0, 12, 13, 13), F(2, 10, 11, 11), F(4, 2, 9, 7), F(5, 1, 8, 9),
                   F(6, 0, 7, 0)}},
    /* Knight */ {{F(0, 12, 13, 13), F(2, 10, 11, 11), F(4, 9, 9, 9), F(5, 8, 10, 8),
                   F(6, 7, 11, 7), F(7, 6, 12, 6), F(8, 4, 13, 5), F(1, 3, 12, 3),
                   F(2, 2, 11, 2), F(3, 1, 10, 1), F(4, 0, 9, 0)}},
    /* Rook */ {{F(0, 12, 13, 13), F(2, 10, 11, 11), F(4, 8, 9, 9), F(2, 6, 11, 7),
                 F(0, 4, 13, 5), F(0, 0, 1, 3), F(4, 0, 5, 3), F(8, 0, 9, 3), F(12, 0, 13, 3)}},
  },
  // The black square behind a panel icon or an entry, then its outline in Ink.
  .cellFrame = {{Op(GlyphKind::kFill, 0, 0, 15, 15, GlyphColour::kBlack), B(-1, -1, 16, 16)}},
};
// clang-format on

void DrawDigit(int digit) {
  Draw(GlyphSet.digits[digit]);
}

void DrawLetter(int file) {
  Draw(GlyphSet.letters[file]);
}

void DrawPieceIcon(int kind) {
  Draw(GlyphSet.icons[kind]);
}

void DrawCellFrame() {
  Draw(GlyphSet.cellFrame);
}

}  // namespace tessal::display
