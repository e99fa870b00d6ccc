// The screen service: one 320x200 framebuffer of palette indices with a 40x25 text layer over it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/frame.h"
#include "platform/palette.h"

namespace tessal::platform {

inline constexpr int kTextColumns = 40;
inline constexpr int kTextRows = 25;
inline constexpr int kCellSize = 8;

// Mode 0 stands for the screen the program was started on, before any graphics mode is set.
inline constexpr int kStartScreen = 0;
// The graphics modes, both 320x200: mode 1 in 4 colours, mode 13 in 256 colours.
inline constexpr int kFourColourMode = 1;
inline constexpr int kVgaMode = 13;
// White, the colour text is printed in: in mode 1, in mode 13, and on the start screen.
inline constexpr int kFourColourWhite = 3;
inline constexpr int kVgaWhite = 15;
inline constexpr int kStartScreenWhite = 7;

// --- Operations the program calls -------------------------------------------------------------

// Selects graphics mode 1 (4 colours) or 13 (256 colours). A new mode starts cleared; the mode
// already in force changes nothing. Where the display cannot show it, the program ends with
// "Illegal function call" (platform/end.h) and the mode stays as it was.
void SetScreenMode(int mode);
// The text size: 40x25 only; any other ends the program with "Illegal function call".
void SetTextSize(int columns, int rows);
// Every pixel colour 0, text cursor at row 1, column 1.
void ClearScreen();
// Moves the text cursor; without a column the column stays.
void LocateCursor(int row);
void LocateCursor(int row, int column);
// Prints a single-byte code page 437 text from the cursor on in the text colour on colour 0,
// then moves the cursor to column 1 of the next row.
void PrintLine(std::string_view text);
// A text written in UTF-8 as the code page 437 bytes PrintLine takes; a character the code page
// lacks becomes "?".
std::string ScreenText(std::string_view utf8);
// Lines and boxes include both corners; corners may come in either order; nothing outside the
// screen is drawn.
void DrawLine(int x1, int y1, int x2, int y2, int colour);
void DrawBox(int x1, int y1, int x2, int y2, int colour);
void FillBox(int x1, int y1, int x2, int y2, int colour);
void SetPoint(int x, int y, int colour);
// The colour graphics adapter's mode-control register (port 3D8h); in mode 1 a value with the
// colour burst bit set selects the black, cyan, red, white colour set.
void WritePort(int port, int value);

// --- What backends and tests read -------------------------------------------------------------

int CurrentMode();
const Pixels& ScreenPixels();
std::uint8_t PixelAt(int x, int y);
// The palette in force for the current mode and register setting.
const Palette& CurrentPalette();
// Grows with every change to the picture or its palette, so a backend presents only on change.
std::uint64_t PictureVersion();
// The character last printed into a text cell (row and column from 1), 0 where none.
std::uint8_t TextAt(int row, int column);
int CursorRow();
int CursorColumn();
int TextColumns();
int TextRows();
// The palette index text is printed in: white of the current mode.
int TextColour();

// Back to the state at program start: start screen, cleared, cursor home, default palette.
void ResetScreen();

// --- What reliability tests watch -------------------------------------------------------------

// One drawing request as the program made it, before anything is clipped: the pixel box it
// covers (a line's end points, a box's corners as given, a point twice, or for printed text the
// cells from the cursor on, as if the row went on past column 40) and its colour.
struct DrawRequest {
  enum class Kind { kLine, kBox, kFill, kPoint, kText } kind;
  int x1, y1, x2, y2;
  int colour;
};
using DrawObserver = void (*)(const DrawRequest&);

// From now on every drawing request is handed to the observer before it is carried out;
// nullptr stops it. Kept across ResetScreen.
void ObserveDrawing(DrawObserver observer);

}  // namespace tessal::platform
