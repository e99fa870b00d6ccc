// The port's panels: the hint band, framed pages and the marks on squares.
#include "shell/panel.h"

#include <algorithm>
#include <string_view>

#include "display/geometry.h"
#include "display/glyphs.h"
#include "display/profile.h"
#include "model/board.h"

namespace tessal::shell {
namespace {

using platform::kCellSize;
using platform::kScreenHeight;
using platform::kScreenWidth;

// The framed page: a double frame one pixel in from the picture's edge, the lines from one
// text column in.
constexpr int kFrameOuter = 1;
constexpr int kFrameInner = 3;
constexpr int kPageLeft = kCellSize;
constexpr int kHeadingTop = 5;
constexpr int kRuleY = kHeadingTop + kLinePitch;
constexpr int kBodyTop = kRuleY + 3;

constexpr const char* kNextPage = "Any key: the next page";
constexpr const char* kGoesBack = "Any key or click goes back";

// The top of a body line, 0 the first.
int LineTop(int line) {
  return kBodyTop + line * kLinePitch;
}

std::string Centred(const std::string& text, std::size_t width) {
  const std::size_t used = std::min(width, text.size());
  return std::string((width - used) / 2, ' ') + text.substr(0, used);
}

// The panel's ink for the icons: the ink the game draws its piece panel in.
int PanelInk() {
  constexpr int kPanelRequest = 2;
  const std::int16_t only = display::ActiveProfile().onlyInk;
  return only == display::kRequestedInk ? kPanelRequest : only;
}

// The colours of the marks by adapter class: each stands out on both square colours (class 1:
// white on cyan and red; class 3: yellow and white on brown and cyan; class 5: white and
// magenta on black).
struct MarkColours {
  int hint;
  int player;
};
MarkColours ColoursNow() {
  switch (display::AdapterClass) {
    case 3:
      return {14, 15};
    case 5:
      return {3, 2};
    default:
      return {3, 3};
  }
}

// The five pieces, each its digit, its icon and its name under them, across the page.
void DrawPieces(platform::OverlayPicture& picture, int top) {
  constexpr int kSlot = 60;
  constexpr int kFirstSlot = 10;
  const int ink = platform::TextColour();
  for (int piece = model::King; piece <= model::Rook; ++piece) {
    const int left = kFirstSlot + (piece - 1) * kSlot;
    picture.DrawText(left + 6, top + 5, std::string(1, static_cast<char>('0' + piece)), ink);
    picture.FillBox(left + 18, top, left + 35, top + 17, 0);
    display::RunGlyph(display::GlyphSet.icons[piece], display::Pen{left + 20, top + 2}, PanelInk(),
                      picture);
    const std::string name = model::PieceTitle(piece);
    picture.DrawText(left + (kSlot - static_cast<int>(name.size()) * kCellSize) / 2,
                     top + 2 * kLinePitch, name, ink);
  }
}

// A framed page: its heading, the lines of its body and the line that says what the next key
// does.
void DrawFramedPage(platform::OverlayPicture& page, const std::string& title,
                    const std::vector<PageLine>& body, const char* closing, int ink) {
  page.FillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0);
  page.DrawBox(kFrameOuter, kFrameOuter, kScreenWidth - 1 - kFrameOuter,
               kScreenHeight - 1 - kFrameOuter, ink);
  page.DrawBox(kFrameInner, kFrameInner, kScreenWidth - 1 - kFrameInner,
               kScreenHeight - 1 - kFrameInner, ink);
  page.DrawText(kPageLeft, kHeadingTop, Centred(title, kPageColumns), ink);
  page.DrawLine(kFrameInner, kRuleY, kScreenWidth - 1 - kFrameInner, kRuleY, ink);
  int line = 0;
  for (const PageLine& part : body) {
    if (part.pieces) {
      DrawPieces(page, LineTop(line));
      line += kPiecesLines;
    } else {
      page.DrawText(kPageLeft, LineTop(line), part.text, ink);
      ++line;
    }
  }
  page.DrawText(kPageLeft, LineTop(kPageLines), Centred(closing, kPageColumns), ink);
}

}  // namespace

std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string_view word(text.data() + start, end - start);
    start = end + 1;
    while (word.size() > width) {  // a word longer than a line is cut
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> BandLines(const std::string& text) {
  std::vector<std::string> lines = Wrap(platform::ScreenText(text), kBandColumns);
  if (lines.size() > static_cast<std::size_t>(kBandLines)) lines.resize(kBandLines);
  return lines;
}

bool BandFits(const std::string& text) {
  return static_cast<int>(Wrap(platform::ScreenText(text), kBandColumns).size()) <= kBandLines;
}

void DrawBand(platform::OverlayPicture& picture, const std::vector<std::string>& lines) {
  picture.FillBox(0, 0, kScreenWidth - 1, kBandBottom, 0);
  const int shown = std::min(static_cast<int>(lines.size()), kBandLines);
  // The lines stand at the line pitch, centred in the band.
  const int top = (kBandBottom + 1 - (shown - 1) * kLinePitch - kCellSize) / 2;
  for (int i = 0; i < shown; ++i) {
    picture.DrawText(0, top + i * kLinePitch, lines[static_cast<std::size_t>(i)],
                     platform::TextColour());
  }
}

platform::Panel FramedPages(const std::string& heading, const std::vector<PageLine>& lines) {
  constexpr int kBody = kPageLines;
  std::vector<std::vector<PageLine>> bodies(1);
  int used = 0;
  for (const PageLine& line : lines) {
    std::vector<PageLine> parts;
    if (line.pieces) {
      parts.push_back(line);
    } else {
      // A line that fits keeps its spaces (columns line up); a longer one is wrapped.
      const std::string text = platform::ScreenText(line.text);
      if (text.size() <= kPageColumns) {
        parts.push_back({text});
      } else {
        for (std::string& part : Wrap(text, kPageColumns)) parts.push_back({std::move(part)});
      }
      if (parts.empty()) parts.push_back({});
    }
    if (line.newPage && used > 0) {
      bodies.emplace_back();
      used = 0;
    }
    for (PageLine& part : parts) {
      const int height = part.pieces ? kPiecesLines : 1;
      if (used + height > kBody) {
        bodies.emplace_back();
        used = 0;
      }
      if (used == 0 && !part.pieces && part.text.empty()) continue;  // no blank line on top
      bodies.back().push_back(std::move(part));
      used += height;
    }
  }
  platform::Panel panel;
  panel.pages.reserve(bodies.size());
  panel.texts.reserve(bodies.size());
  const int ink = platform::TextColour();
  for (std::size_t p = 0; p < bodies.size(); ++p) {
    std::string title = platform::ScreenText(heading);
    if (bodies.size() > 1) {
      title += " (" + std::to_string(p + 1) + "/" + std::to_string(bodies.size()) + ")";
    }
    const char* closing = p + 1 < bodies.size() ? kNextPage : kGoesBack;
    std::vector<std::string> words = {title};
    for (const PageLine& part : bodies[p]) {
      if (part.pieces) {
        words.push_back("1 King, 2 Queen, 3 Bishop, 4 Knight, 5 Rook");
      } else if (!part.text.empty()) {
        words.push_back(part.text);
      }
    }
    words.push_back(closing);
    panel.texts.push_back(std::move(words));
    panel.pages.push_back(
        [title, body = std::move(bodies[p]), closing, ink](platform::OverlayPicture& page) {
          DrawFramedPage(page, title, body, closing, ink);
        });
  }
  return panel;
}

void DrawSquareMark(platform::OverlayPicture& picture, int square, SquareMark mark) {
  const display::PixelBox box =
      display::SquareInterior(model::FileOfSquare(square), model::RowOfSquare(square));
  const MarkColours colours = ColoursNow();
  switch (mark) {
    case SquareMark::kLook:
      picture.DrawBox(box.x1, box.y1, box.x2, box.y2, colours.hint);
      break;
    case SquareMark::kFound:
      picture.DrawBox(box.x1, box.y1, box.x2, box.y2, colours.hint);
      picture.DrawBox(box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1, colours.hint);
      break;
    case SquareMark::kRuledOut:
      // A cross whose middle the digit hides: its four thick ends in the corners, clear of the
      // digit's 10x10 block (3 pixels in from every side).
      for (const int sx : {1, -1}) {
        for (const int sy : {1, -1}) {
          const int x = sx > 0 ? box.x1 : box.x2;
          const int y = sy > 0 ? box.y1 : box.y2;
          picture.DrawLine(x, y, x + 2 * sx, y + 2 * sy, colours.player);
          picture.DrawLine(x + sx, y, x + 2 * sx, y + sy, colours.player);
          picture.DrawLine(x, y + sy, x + sx, y + 2 * sy, colours.player);
        }
      }
      break;
  }
}

void DrawHintMarks(platform::OverlayPicture& picture, const std::vector<model::HintMark>& marks) {
  for (const model::HintMark& mark : marks) {
    DrawSquareMark(
        picture, mark.square,
        mark.kind == model::HintMarkKind::kFound ? SquareMark::kFound : SquareMark::kLook);
  }
}

}  // namespace tessal::shell
