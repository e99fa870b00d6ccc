// The port's panels over the picture, built one way for the help and the hints: text in the
// text grid's 8x8 font with lines kept apart, the hint's band above the board, marks on squares.
#pragma once

#include <string>
#include <vector>

#include "display/geometry.h"
#include "model/hint_words.h"
#include "platform/overlay.h"
#include "platform/screen.h"

namespace tessal::shell {

// Text lines stand this many pixels apart, two more than the font's cell, so that they never
// touch.
inline constexpr int kLinePitch = platform::kCellSize + 2;

// The band above the board, over the prompt and verdict rows: the picture's rows down to the one
// above the board's frame, so it covers no square and no digit. It holds this many lines of the
// whole text width.
inline constexpr int kBandBottom = display::kBoardFrame.y1 - 1;
inline constexpr int kBandLines = 4;
inline constexpr int kBandColumns = platform::kTextColumns;

// A framed page: under its heading, this many lines of this many characters, then the line that
// says what the next key does.
inline constexpr int kPageColumns = platform::kTextColumns - 2;
inline constexpr int kPageLines = 17;

// The words of a UTF-8 text in lines of at most `width` characters; a longer word is cut.
std::vector<std::string> Wrap(const std::string& text, std::size_t width);

// The hint band's lines: a UTF-8 text wrapped to the band's width in code page 437, and what does
// not fit the band left out; BandFits tells whether it all fits.
std::vector<std::string> BandLines(const std::string& text);
bool BandFits(const std::string& text);
// The hint band with those lines (the first kBandLines of any lines given).
void DrawBand(platform::OverlayPicture& picture, const std::vector<std::string>& lines);

// A line of a framed page: text (UTF-8), or the row of the five pieces' icons with their
// digits and names, drawn with the game's own icons (it takes three lines).
struct PageLine {
  std::string text;
  bool pieces = false;
  bool newPage = false;  // starts a page of its own
};
inline constexpr int kPiecesLines = 3;

// Lines framed in pages that fit the picture, each page ending with a line that says what the
// next key does ("next page", "goes back"); lines longer than the frame are wrapped.
platform::Panel FramedPages(const std::string& heading, const std::vector<PageLine>& lines);

// How a square is marked: by a hint (a square to look at, the square the hint names) or by the
// player (ruled out). The three look different, each in a colour of the palette in force that
// stands out on both square colours, and none touches the square's digit.
enum class SquareMark { kLook, kFound, kRuledOut };
void DrawSquareMark(platform::OverlayPicture& picture, int square, SquareMark mark);
void DrawHintMarks(platform::OverlayPicture& picture, const std::vector<model::HintMark>& marks);

}  // namespace tessal::shell
