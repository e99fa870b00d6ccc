// What the window is expected to show: the menu drawn from the font, text rows, the picture of
// the same key sequence played through the headless backend, and the first puzzle's solution.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/picture.h"
#include "platform/end.h"
#include "platform/frame.h"

namespace tessal::e2e {

// Draws a code page 437 text into the text cells from (row, column) on, in the ink on black.
void PrintText(Picture& picture, int row, int column, std::string_view cp437, Rgb ink);

// The start-up menu: the 22 menu lines at column 6 of rows 2 to 23, white on black, the rest
// of the screen black.
Picture MenuPicture();

// The picture the program shows after these keys (one key per character) with this seed and
// first puzzle (0: drawn), run through the headless backend until the keys are used up: what
// the player sees, the help screen included while it is shown.
Picture HeadlessPicture(std::uint32_t seed, std::string_view keys, int firstPuzzle = 0);
// The same for keys and clicks as the key queue holds them.
Picture HeadlessPicture(std::uint32_t seed, const std::vector<platform::Input>& keys,
                        int firstPuzzle = 0);

// The first puzzle's hidden position, x1, y1, ..., x5, y5, for this seed.
std::array<std::int16_t, 10> FirstPuzzleSolution(std::uint32_t seed);

// The keys that enter piece k on its square of the position: the piece digit, the file letter
// (capital if asked) and the rank digit.
std::string EntryKeys(const std::array<std::int16_t, 10>& position, int piece, bool capital);

}  // namespace tessal::e2e
