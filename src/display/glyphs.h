// The glyph set: vector digits, file letters, piece icons and the cell frame, drawn at the pen.
#pragma once

#include <array>
#include <cstdint>

#include "display/geometry.h"

namespace tessal::display {

// The pen origin of every glyph and cell frame, read by the drawing; written only by MovePen.
extern const std::int16_t& PenX;
extern const std::int16_t& PenY;

void MovePen(Pen pen);

// The operation kinds L (a line), B (an outlined box), F (a filled box) and P (a point); kEnd
// closes a glyph's list.
enum class GlyphKind : std::int8_t { kEnd, kLine, kBox, kFill, kPoint };
// Every operation draws in Ink, except the cell frame's clearing fill in colour 0.
enum class GlyphColour : std::int8_t { kInk, kBlack };

// One drawing operation, its points relative to the pen (a point uses only the first).
struct GlyphOp {
  GlyphKind kind;
  std::int8_t dx1, dy1, dx2, dy2;
  GlyphColour colour;
};

// The operations of one glyph, in order, up to the first kEnd.
struct Glyph {
  std::array<GlyphOp, 14> ops;
};

struct GlyphTable {
  Glyph digits[9];                  // 0..8
  Glyph letters[9];                 // [1]..[8] for A..H; [0] is unused
  Glyph icons[model::kPieceSlots];  // [1]..[5] in PieceKind order; [0] is unused
  Glyph cellFrame;
};

extern const GlyphTable GlyphSet;

// Runs the glyph's operations at `pen` in `ink` (and colour 0 where an operation asks for it)
// on a target with the screen's drawing calls: DrawLine, DrawBox, FillBox and SetPoint, each
// with its points and a colour. Pixels the glyph does not name keep their colour.
template <class Target>
void RunGlyph(const Glyph& glyph, Pen pen, int ink, Target& target) {
  for (const GlyphOp& op : glyph.ops) {
    const int colour = op.colour == GlyphColour::kBlack ? 0 : ink;
    const int x1 = pen.x + op.dx1;
    const int y1 = pen.y + op.dy1;
    const int x2 = pen.x + op.dx2;
    const int y2 = pen.y + op.dy2;
    switch (op.kind) {
      case GlyphKind::kLine:
        target.DrawLine(x1, y1, x2, y2, colour);
        break;
      case GlyphKind::kBox:
        target.DrawBox(x1, y1, x2, y2, colour);
        break;
      case GlyphKind::kFill:
        target.FillBox(x1, y1, x2, y2, colour);
        break;
      case GlyphKind::kPoint:
        target.SetPoint(x1, y1, colour);
        break;
      case GlyphKind::kEnd:
        return;
    }
  }
}

void DrawDigit(int digit);     // 0..8, within pen + (1, 1) to pen + (10, 10)
void DrawLetter(int file);     // 1..8 for A..H, within pen + (1, 1) to pen + (10, 10)
void DrawPieceIcon(int kind);  // 1..5, within pen + (0, 0) to pen + (13, 13)
void DrawCellFrame();          // clears pen + (0, 0)..(15, 15), outlines pen - (1, 1)..(16, 16)

}  // namespace tessal::display
