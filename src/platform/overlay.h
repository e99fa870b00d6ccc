// What the port draws over the game's picture when it is presented, never into the game's
// framebuffer: the player's own marks, and over them a panel (the help, a hint) that the next
// key turns to its next page or closes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame.h"

namespace tessal::platform {

// A picture over the game's: a palette index where it is drawn, the game's picture elsewhere.
// Drawing follows the screen service's rules (both corners included, lines horizontal, vertical
// or at 45 degrees, nothing outside the picture drawn).
class OverlayPicture {
 public:
  void SetPoint(int x, int y, int colour);
  void DrawLine(int x1, int y1, int x2, int y2, int colour);
  void DrawBox(int x1, int y1, int x2, int y2, int colour);
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  // Code page 437 text in the 8x8 font from (left, top) on, one cell a character, the ink on
  // colour 0; what would pass the picture's edge is left out.
  void DrawText(int left, int top, std::string_view text, int ink);

  bool Drawn(int x, int y) const {
    const std::size_t i = Index(x, y);
    return (drawn_[i / kWordBits] >> (i % kWordBits) & 1) != 0;
  }
  std::uint8_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  // Nothing drawn, as a picture starts.
  void Clear();
  bool Blank() const { return !anyDrawn_; }
  // Puts this picture over `under`.
  void Over(Pixels& under) const;

 private:
  // Which pixels are drawn, a bit each, 64 pixels a word: a row of the picture is five whole
  // words, so that a box marks its rows a word at a time and the picture goes over another by
  // whole words where they are all drawn or all not.
  static constexpr std::size_t kWordBits = 64;
  static_assert(kScreenWidth % kWordBits == 0);
  using DrawnWord = std::uint64_t;

  static std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
  }
  void Put(std::size_t i, int colour) {
    pixels_[i] = static_cast<std::uint8_t>(colour);
    drawn_[i / kWordBits] |= DrawnWord{1} << (i % kWordBits);
    anyDrawn_ = true;
  }
  // Pixels first..last in memory order (first <= last, both inside the picture: a run of a row,
  // or whole rows): marked drawn, or drawn in `colour`.
  void MarkDrawn(std::size_t first, std::size_t last);
  void PutRun(std::size_t first, std::size_t last, int colour);

  Pixels pixels_{};
  std::array<DrawnWord, kScreenWidth * kScreenHeight / kWordBits> drawn_{};
  bool anyDrawn_ = false;
};

// The player's marks: drawn, at every presentation, by this function into a clear overlay
// (nullptr: none). MarksChanged tells the presentation that what it draws changed.
using MarksPainter = void (*)(OverlayPicture& marks);
void SetMarksPainter(MarksPainter painter);
void MarksChanged();

// A panel, page by page, over the marks. While it is shown, every input (key or click) goes to
// `onKey`, if set; without one (or where onKey gives no panel back) the input turns to the next
// page, and after the last it closes the panel.
struct Panel {
  // Each page draws itself into a clear picture when it comes to be shown; only the page shown
  // is drawn, and one picture holds it.
  std::vector<std::function<void(OverlayPicture& page)>> pages;
  // Each page's words as lines of code page 437 text, for what reads the screen as text.
  std::vector<std::vector<std::string>> texts;
  std::function<std::optional<Panel>(const Input& input)> onKey;
};

// Shows the panel from its first page, in place of any panel shown before.
void ShowPanel(Panel panel);
void HidePanel();
bool PanelShown();
// The page shown now, 0 for the first.
std::size_t PanelPage();
// The words of the page shown (code page 437 lines); none while no panel is shown.
const std::vector<std::string>& TextPanelLines();
// An input while a panel is shown: to the panel's handler, else to the next page or closes it.
void PanelKey(const Input& input);

// The picture as the player sees it: the framebuffer, the marks and the panel over it.
const Pixels& ShownPixels();
// Grows with every change to what the player sees: the picture, its palette, marks or panel.
std::uint64_t ShownVersion();

// No painter, no panel (program start).
void ResetOverlay();

}  // namespace tessal::platform
