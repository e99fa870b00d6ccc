// The screen service: one 320x200 framebuffer of palette indices with a 40x25 text layer over it.
#include "platform/screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/end.h"
#include "platform/internal/cp437.h"
#include "platform/internal/font.h"

namespace tessal::platform {
namespace {

// Keeps the game's picture as one byte a pixel and, beside it, the character last printed in each
// text cell. Drawing calls report the request to the observer, reduce the colour to the mode's
// range, write clipped pixels and then raise the version, by which the overlay and the key poll
// notice a new picture. Printing goes through the cursor, which wraps and scrolls. A mode must be
// set first: that opens the display and blanks everything. Colours become RGB only through the
// palette that CurrentPalette picks.
constexpr char kIllegalFunctionCall[] = "Illegal function call";
constexpr int kBurstOffBit = 0x04;
constexpr int kModeControlPort = 0x3D8;

struct ScreenState {
  int mode = kStartScreen;
  bool burstOff = false;
  bool displayOpen = false;
  Pixels pixels{};
  // Written only by printing, scrolling and blanking: lines and boxes drawn over a character leave
  // its entry here.
  std::array<std::uint8_t, kTextColumns * kTextRows> text{};
  int cursorRow = 1;
  // Counts from 1 and may stand at kTextColumns + 1 while a line is being printed; see
  // PutCharacter.
  int cursorColumn = 1;
  std::uint64_t version = 0;
};

ScreenState screen;
DrawObserver drawObserver = nullptr;

// The observer gets the request as the caller made it: coordinates not clipped, and drawing
// colours not yet masked.
void Observe(DrawRequest::Kind kind, int x1, int y1, int x2, int y2, int colour) {
  if (drawObserver != nullptr) [[unlikely]]
    drawObserver(DrawRequest{kind, x1, y1, x2, y2, colour});
}

// In four-colour mode only the low two bits count, so colour 7 is drawn as 3; otherwise the low
// byte does.
int Mask(int colour) {
  return screen.mode == kFourColourMode ? (colour & 3) : (colour & 0xFF);
}

void Plot(int x, int y, int colour) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  screen.pixels[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour);
}

void Span(int x1, int x2, int y, int colour) {
  if (y < 0 || y >= kScreenHeight) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  // Clipping leaves the ends crossed when the run lies wholly to one side: 330 to 340 becomes 330
  // to 319.
  if (x1 > x2) return;
  std::memset(&screen.pixels[y * kScreenWidth + x1], colour, static_cast<std::size_t>(x2 - x1 + 1));
}

void Changed() {
  ++screen.version;
}

void Blank() {
  screen.pixels.fill(0);
  screen.text.fill(0);
  screen.cursorRow = 1;
  screen.cursorColumn = 1;
  Changed();
}

// Moves the whole picture up one text row, as the teletype output does at the bottom.
void Scroll() {
  constexpr std::size_t kRowBytes = kScreenWidth * kCellSize;
  // Source and destination overlap, which memmove allows and memcpy does not.
  std::memmove(screen.pixels.data(), screen.pixels.data() + kRowBytes,
               screen.pixels.size() - kRowBytes);
  std::memset(screen.pixels.data() + screen.pixels.size() - kRowBytes, 0, kRowBytes);
  std::memmove(screen.text.data(), screen.text.data() + kTextColumns,
               screen.text.size() - kTextColumns);
  std::memset(screen.text.data() + screen.text.size() - kTextColumns, 0, kTextColumns);
}

void NextRow() {
  screen.cursorColumn = 1;
  if (screen.cursorRow == kTextRows) {
    Scroll();
  } else {
    ++screen.cursorRow;
  }
}

void PutCharacter(std::uint8_t character) {
  // The wrap waits for the next character. A text of exactly 40 from column 1 leaves the column at
  // 41, and PrintLine's own NextRow then moves down one row, with no blank row between.
  if (screen.cursorColumn > kTextColumns) NextRow();
  const int left = (screen.cursorColumn - 1) * kCellSize;
  const int top = (screen.cursorRow - 1) * kCellSize;
  DrawCharacter(screen.pixels, left, top, character, static_cast<std::uint8_t>(TextColour()));
  screen.text[(screen.cursorRow - 1) * kTextColumns + screen.cursorColumn - 1] = character;
  ++screen.cursorColumn;
}

}  // namespace

void SetScreenMode(int mode) {
  // Asking for the mode already set keeps the picture and the cursor; only a real change blanks
  // them.
  if (mode == screen.mode) return;
  if (mode != kFourColourMode && mode != kVgaMode) {
    FailProgram(kIllegalFunctionCall, "screen mode " + std::to_string(mode) + " is not available");
    return;
  }
  // The display is opened once, by the first valid mode. The mode is stored only after that
  // succeeds, so a failure leaves the state as it was.
  if (!screen.displayOpen) {
    const std::string reason = ActiveBackend().OpenDisplay();
    if (!reason.empty()) {
      FailProgram(kIllegalFunctionCall, reason);
      return;
    }
    screen.displayOpen = true;
  }
  screen.mode = mode;
  screen.burstOff = false;
  Blank();
}

void SetTextSize(int columns, int rows) {
  if (columns != kTextColumns || rows != kTextRows) {
    FailProgram(kIllegalFunctionCall, "text size " + std::to_string(columns) + "x" +
                                          std::to_string(rows) + " is not available");
  }
}

void ClearScreen() {
  Blank();
}

void LocateCursor(int row) {
  screen.cursorRow = std::clamp(row, 1, kTextRows);
}

void LocateCursor(int row, int column) {
  LocateCursor(row);
  screen.cursorColumn = std::clamp(column, 1, kTextColumns);
}

void PrintLine(std::string_view text) {
  // An empty text is not reported, but still moves the cursor to the next row.
  if (!text.empty()) {
    const int left = (screen.cursorColumn - 1) * kCellSize;
    const int top = (screen.cursorRow - 1) * kCellSize;
    // Reported before printing moves the cursor, as one unwrapped row: three characters at row 2,
    // column 1 give x 0 to 23, y 8 to 15.
    Observe(DrawRequest::Kind::kText, left, top,
            left + static_cast<int>(text.size()) * kCellSize - 1, top + kCellSize - 1,
            TextColour());
  }
  for (char c : text) PutCharacter(static_cast<std::uint8_t>(c));
  NextRow();
  Changed();
}

std::string ScreenText(std::string_view utf8) {
  return Cp437FromUtf8(utf8);
}

// Bresenham's line, with dy held negative so that one error term serves every direction. Both
// tests use the same doubled error, so one pass can step both ways: (0,0) to (4,2) plots (0,0),
// (1,1), (2,1), (3,2), (4,2). Points outside the picture are walked but not plotted.
void DrawLine(int x1, int y1, int x2, int y2, int colour) {
  Observe(DrawRequest::Kind::kLine, x1, y1, x2, y2, colour);
  colour = Mask(colour);
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Plot(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
  Changed();
}

void DrawBox(int x1, int y1, int x2, int y2, int colour) {
  Observe(DrawRequest::Kind::kBox, x1, y1, x2, y2, colour);
  colour = Mask(colour);
  if (x1 > x2) std::swap(x1, x2);
  // The side loop below runs from the upper row to the lower, so the corners must be in order
  // first.
  if (y1 > y2) std::swap(y1, y2);
  Span(x1, x2, y1, colour);
  Span(x1, x2, y2, colour);
  for (int y = y1 + 1; y < y2; ++y) {
    Plot(x1, y, colour);
    Plot(x2, y, colour);
  }
  Changed();
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
  Observe(DrawRequest::Kind::kFill, x1, y1, x2, y2, colour);
  colour = Mask(colour);
  if (y1 > y2) std::swap(y1, y2);
  // Rows are clipped here so that a far outside corner costs no passes; Span orders and clips the
  // columns.
  for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y) Span(x1, x2, y, colour);
  Changed();
}

void SetPoint(int x, int y, int colour) {
  Observe(DrawRequest::Kind::kPoint, x, y, x, y, colour);
  Plot(x, y, Mask(colour));
  Changed();
}

void WritePort(int port, int value) {
  if (port != kModeControlPort || screen.mode != kFourColourMode) return;
  const bool burstOff = (value & kBurstOffBit) != 0;
  // The version rises only when the bit really changes, so repeating a write causes no new
  // presentation. The pixels stay; CurrentPalette gives them other colours.
  if (burstOff != screen.burstOff) {
    screen.burstOff = burstOff;
    Changed();
  }
}

int CurrentMode() {
  return screen.mode;
}

const Pixels& ScreenPixels() {
  return screen.pixels;
}

std::uint8_t PixelAt(int x, int y) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
  return screen.pixels[y * kScreenWidth + x];
}

const Palette& CurrentPalette() {
  if (screen.mode == kVgaMode) return VgaDefaultPalette();
  return screen.burstOff ? CgaBurstOffPalette() : CgaDefaultPalette();
}

std::uint64_t PictureVersion() {
  return screen.version;
}

std::uint8_t TextAt(int row, int column) {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) return 0;
  return screen.text[(row - 1) * kTextColumns + column - 1];
}

int CursorRow() {
  return screen.cursorRow;
}
int CursorColumn() {
  return screen.cursorColumn;
}
int TextColumns() {
  return kTextColumns;
}
int TextRows() {
  return kTextRows;
}

int TextColour() {
  switch (screen.mode) {
    case kFourColourMode:
      return kFourColourWhite;
    case kVgaMode:
      return kVgaWhite;
    default:
      return kStartScreenWhite;
  }
}

void ObserveDrawing(DrawObserver observer) {
  drawObserver = observer;
}

void ResetScreen() {
  // The version must go on rising through a reset: starting again at 0 could match a version the
  // overlay has already composed, and its old picture would be shown.
  const std::uint64_t version = screen.version;
  screen = ScreenState{};
  screen.version = version + 1;
}

}  // namespace tessal::platform
