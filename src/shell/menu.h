// The start-up menu: the adapter table in 40-column text.
#pragma once

#include <array>
#include <string>

namespace tessal::shell {

inline constexpr int kMenuColumn = 6;
inline constexpr int kMenuFirstRow = 2;
inline constexpr int kMenuLineCount = 22;
inline constexpr int kMenuLineWidth = 31;

// The 22 menu lines of rows 2 to 23, as code page 437 texts of 31 characters.
const std::array<std::string, kMenuLineCount>& MenuLines();

// Prints the menu, each line at its row, column 6.
void PrintMenu();

}  // namespace tessal::shell
