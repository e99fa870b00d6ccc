// Reads the attack counts and the verdict off the screen as a player sees them.
#include "count_reader.h"

#include <stdexcept>

#include "display/glyphs.h"
#include "display/profile.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "support/board_geometry.h"

namespace tessal::reliability {

namespace {

// The pen of the count in square (x, y).
int CountPenX(int x) {
  return test::geometry::CountPen(x, 1).x;
}
int CountPenY(int y) {
  return test::geometry::CountPen(1, y).y;
}

}  // namespace

// Bit dy * 10 + dx is set where the pixel has exactly this ink: dx 3 and dy 2 give bit 23, read
// from (penX + 4, penY + 3).
CountReader::Picture CountReader::PictureAt(int penX, int penY, int ink) {
  Picture picture;
  for (int dy = 0; dy < 10; ++dy) {
    for (int dx = 0; dx < 10; ++dx) {
      picture[dy * 10 + dx] = platform::PixelAt(penX + 1 + dx, penY + 1 + dy) == ink;
    }
  }
  return picture;
}

CountReader::CountReader() {
  platform::ResetScreen();
  platform::SetScreenMode(13);
  display::ChooseAdapterClass("2");  // class 3, whose ink is the requested colour
  display::ChooseInk(kCountInk);
  for (int digit = 0; digit <= 8; ++digit) {
    // Pens 20 apart keep the blocks apart: digit 1 is read from x 21 to 30, digit 2 from x 41 on.
    display::MovePen({20 * digit, 0});
    display::DrawDigit(digit);
    digits_[digit] = PictureAt(20 * digit, 0, display::Ink);
  }
  platform::ResetScreen();
  display::ResetDisplayState();
  // Read takes the first picture that matches, so a blank digit would pass for an empty square,
  // and of two equal ones the higher would never be found.
  for (int a = 0; a <= 8; ++a) {
    if (digits_[a].none()) throw std::logic_error("digit " + std::to_string(a) + " draws nothing");
    for (int b = 0; b < a; ++b) {
      if (digits_[a] == digits_[b]) throw std::logic_error("two digits look the same");
    }
  }
}

std::optional<Counts> CountReader::Read(std::string& problem) const {
  Counts counts{};
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      const Picture seen = PictureAt(CountPenX(x), CountPenY(y), kCountInk);
      int digit = 0;
      while (digit <= 8 && digits_[digit] != seen) ++digit;
      // digit is 9 here when no picture matched bit for bit; one extra or missing pixel in the
      // counts' ink is enough for that.
      if (digit > 8) {
        // y counts from the top, so x 3 and y 7 are named C2.
        problem = "square " + std::string(1, static_cast<char>('A' + x - 1)) +
                  std::to_string(9 - y) + " shows no digit";
        return std::nullopt;
      }
      counts[CountIndex(x, y)] = static_cast<std::uint8_t>(digit);
    }
  }
  return counts;
}

bool CountReader::CoveredBy(Square square, int ink) const {
  const int penX = CountPenX(square.x);
  const int penY = CountPenY(square.y);
  // The second half rules out an empty square, which has no pixel in the counts' ink either.
  return PictureAt(penX, penY, kCountInk).none() && PictureAt(penX, penY, ink).any();
}

}  // namespace tessal::reliability
