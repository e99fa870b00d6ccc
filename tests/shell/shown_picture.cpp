// Reading what the player sees over the game's picture.
#include "shown_picture.h"

#include <map>

#include "platform/internal/font.h"

namespace tessal::test {
namespace {

constexpr int kWidth = platform::kScreenWidth;

// Row-major lookup with no bounds check: callers keep x and y inside the picture.
int At(const platform::Pixels& p, int x, int y) {
  return p[static_cast<std::size_t>(y * kWidth + x)];
}

// Maps a glyph's 64 pixels to its character: top row in the highest byte, leftmost pixel in each
// byte's highest bit. LineAt packs its cells in the same order, or no lookup would match.
const std::map<std::uint64_t, char>& Glyphs() {
  static const std::map<std::uint64_t, char> glyphs = [] {
    std::map<std::uint64_t, char> out;
    // Counting down lets the lowest code win where several characters share one shape.
    for (int c = 255; c >= 1; --c) {
      std::uint64_t bits = 0;
      const std::uint8_t* rows = platform::FontGlyph(static_cast<std::uint8_t>(c));
      for (int r = 0; r < 8; ++r) bits = bits << 8 | rows[r];
      out[bits] = static_cast<char>(c);
    }
    // A cell without ink reads as a space, whichever codes have an empty glyph.
    out[0] = ' ';
    return out;
  }();
  return glyphs;
}

std::string LineAt(const platform::Pixels& seen, int ink, int left, int top) {
  std::string text;
  for (int x = left; x + 8 <= kWidth; x += 8) {
    std::uint64_t bits = 0;
    bool clean = true;
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        const int pixel = At(seen, x + dx, top + dy);
        // A third colour spoils the cell even if its ink pixels form a letter: with ink 15, one
        // pixel of 14 makes it '\0'.
        clean = clean && (pixel == 0 || pixel == ink);
        bits = bits << 1 | (pixel == ink ? 1u : 0u);
      }
    }
    const auto found = Glyphs().find(bits);
    // An unreadable cell still takes its place, so character c stays at x = left + 8c.
    text.push_back(clean && found != Glyphs().end() ? found->second : '\0');
  }
  while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.pop_back();
  return text;
}

int Letters(const std::string& text) {
  int n = 0;
  for (char c : text) n += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? 1 : 0;
  return n;
}

}  // namespace

std::vector<ShownLine> TextLines(const platform::Pixels& seen, int ink, int left) {
  std::vector<ShownLine> lines;
  for (int top = 0; top + 8 <= platform::kScreenHeight; ++top) {
    std::string text = LineAt(seen, ink, left, top);
    // Rows with fewer than two ASCII letters are dropped, so a line of digits or box characters
    // alone is not reported.
    if (Letters(text) < 2) continue;
    // A row one pixel off a line reads as a few stray characters at most: keep the better one.
    if (!lines.empty() && top - lines.back().top < 8) {
      // The top moves with the text, and the eight-row window with it: if row 39 reads 2 letters
      // and row 40 reads 12, the line becomes 40 and the next can start at 48. A tie keeps the
      // upper row.
      if (Letters(text) > Letters(lines.back().text)) lines.back() = {top, std::move(text)};
      continue;
    }
    lines.push_back({top, std::move(text)});
  }
  return lines;
}

std::string Joined(const std::vector<ShownLine>& lines) {
  std::string out;
  for (const ShownLine& line : lines) {
    for (char c : line.text) {
      // Unreadable cells count as spaces, so the words on either side of one stay apart.
      const char d = c == '\0' ? ' ' : c;
      if (d == ' ' && (out.empty() || out.back() == ' ')) continue;
      out.push_back(d);
    }
    if (!out.empty() && out.back() != ' ') out.push_back(' ');
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

MarkSeen MarkOn(const platform::Pixels& seen, const platform::Pixels& game, int x, int y,
                int hintColour, int playerColour) {
  const int left = 82 + 17 * x;
  const int top = 26 + 17 * y;
  // True if the whole square outline, inset pixels in from the interior's edge, has the colour:
  // inset 0 spans offsets 0 to 15, inset 1 spans 1 to 14.
  auto ring = [&](int inset, int colour) {
    for (int i = inset; i <= 15 - inset; ++i) {
      for (const auto& [px, py] : {std::pair{left + i, top + inset},
                                   {left + i, top + 15 - inset},
                                   {left + inset, top + i},
                                   {left + 15 - inset, top + i}}) {
        if (At(seen, px, py) != colour) return false;
      }
    }
    return true;
  };
  bool changed = false;
  for (int dy = 0; dy < 16; ++dy) {
    for (int dx = 0; dx < 16; ++dx) {
      changed = changed || At(seen, left + dx, top + dy) != At(game, left + dx, top + dy);
    }
  }
  // Decided before any colour is tested, so the game's own pixels in a mark's colour are not taken
  // for a mark.
  if (!changed) return MarkSeen::kNone;
  if (ring(0, hintColour)) return ring(1, hintColour) ? MarkSeen::kFound : MarkSeen::kLook;
  // The ticks: in every corner the corner pixel, two more towards the middle, and the pixels
  // beside the first of them along both edges.
  bool ticks = true;
  for (const int cx : {0, 15}) {
    for (const int cy : {0, 15}) {
      // The steps point inwards from each corner: from (15, 0) the five pixels are (15, 0), (14,
      // 1), (13, 2), (14, 0) and (15, 1).
      const int sx = cx == 0 ? 1 : -1;
      const int sy = cy == 0 ? 1 : -1;
      for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 1}, {2, 2}, {1, 0}, {0, 1}}) {
        ticks = ticks && At(seen, left + cx + sx * dx, top + cy + sy * dy) == playerColour;
      }
    }
  }
  return ticks ? MarkSeen::kRuledOut : MarkSeen::kOther;
}

std::string BoardReadable(const platform::Pixels& seen, const platform::Pixels& game) {
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      for (int dy = 1; dy <= 10; ++dy) {
        for (int dx = 1; dx <= 10; ++dx) {
          // The pen is two pixels inside the interior, so this block covers interior offsets 3 to
          // 12, exactly what the edge test below leaves out.
          const int px = 84 + 17 * x + dx;
          const int py = 28 + 17 * y + dy;
          if (At(seen, px, py) != At(game, px, py)) {
            return "the count of square " + std::to_string(x) + "," + std::to_string(y) +
                   " is covered at " + std::to_string(px) + "," + std::to_string(py);
          }
        }
      }
    }
  }
  for (int py = 41; py < platform::kScreenHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      if (At(seen, px, py) == At(game, px, py)) continue;
      const int dx = px - 99;  // from the first interior's left edge
      const int dy = py - 43;
      // Offsets repeat every 17 pixels: 0 to 15 are interior, 16 is the line between squares. At
      // px 116, dx is 17, the left edge of file 2. The sign tests are needed because a negative
      // remainder would also pass as below 16.
      const bool inSquare =
          dx >= 0 && dy >= 0 && dx < 8 * 17 && dy < 8 * 17 && dx % 17 < 16 && dy % 17 < 16;
      const int ix = dx % 17;
      const int iy = dy % 17;
      const bool edge = ix < 3 || ix > 12 || iy < 3 || iy > 12;
      if (!inSquare || !edge) {
        return "the picture changed at " + std::to_string(px) + "," + std::to_string(py);
      }
    }
  }
  return {};
}

}  // namespace tessal::test
