// The start-up menu: the adapter table in 40-column text.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tessal::shell {

inline constexpr int kMenuColumn = 6;
inline constexpr int kMenuFirstRow = 2;
inline constexpr int kMenuLineCount = 22;
inline constexpr int kMenuLineWidth = 31;

// The 22 menu lines of rows 2 to 23, as code page 437 texts of 31 characters.
const std::array<std::string, kMenuLineCount>& MenuLines();

// Prints the menu, each line at its row, column 6.
void PrintMenu();

// The key a left click or tap at picture pixel (x, y) stands for on the menu: anywhere across
// the menu's width on the rows of an adapter's group (rows 8-12, 14-16, 18-20), that adapter's
// menu key; on the Exit row (22), Esc; elsewhere none.
std::vector<std::string> MenuKeysOfClick(int x, int y);

}  // namespace tessal::shell
