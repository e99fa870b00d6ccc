// The start-up menu: the adapter table in 40-column text.
#include "shell/menu.h"

#include "display/profile.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace tessal::shell {
namespace {

// Written in UTF-8 to stay readable; printed as code page 437.
constexpr const char* kMenuUtf8[kMenuLineCount] = {
    "╔═════════════════════════════╗",  // row 2
    "║       Tessal generator      ║", "╚═════════════════════════════╝",
    "╔═════════════════════════════╗",  // row 5
    "║   Select graphics adapter   ║", "╠═════╦═══════════════════════╣",
    "║     ║   CGA, Amstrad, PGC   ║", "║     ║                       ║",
    "║  1  ║ Plantronics Colorplus ║",  // row 10
    "║     ║                       ║", "║     ║       TGA, PCjr       ║",
    "╠═════╬═══════════════════════╣", "║     ║     EGA, MCGA, VGA    ║",
    "║  2  ║                       ║",  // row 15
    "║     ║       AX, 8514        ║", "╠═════╬═══════════════════════╣",
    "║     ║  DCGA, Olivetti, GDC  ║", "║  3  ║                       ║",
    "║     ║     OGA, HGC, HICC    ║",  // row 20
    "╠═════╬═══════════════════════╣", "║ Esc ║         Exit          ║",
    "╚═════╩═══════════════════════╝",  // row 23
};

// The text rows of each adapter's group in the table, in the order of the display profiles,
// and of the Exit line.
struct RowSpan {
  int first, last;
};
constexpr RowSpan kGroupRows[3] = {{8, 12}, {14, 16}, {18, 20}};
constexpr int kExitRow = 22;

}  // namespace

const std::array<std::string, kMenuLineCount>& MenuLines() {
  static const auto lines = [] {
    std::array<std::string, kMenuLineCount> cp437;
    for (int i = 0; i < kMenuLineCount; ++i) cp437[i] = platform::ScreenText(kMenuUtf8[i]);
    return cp437;
  }();
  return lines;
}

void PrintMenu() {
  for (int i = 0; i < kMenuLineCount; ++i) {
    platform::LocateCursor(kMenuFirstRow + i, kMenuColumn);
    platform::PrintLine(MenuLines()[i]);
  }
}

std::vector<std::string> MenuKeysOfClick(int x, int y) {
  const int column = x / platform::kCellSize + 1;
  const int row = y / platform::kCellSize + 1;
  if (x < 0 || y < 0 || column < kMenuColumn || column >= kMenuColumn + kMenuLineWidth) return {};
  for (int group = 0; group < 3; ++group) {
    if (row >= kGroupRows[group].first && row <= kGroupRows[group].last) {
      return {std::string(display::DisplayProfiles[group].menuKey)};
    }
  }
  if (row == kExitRow) return {std::string(1, platform::kEsc)};
  return {};
}

}  // namespace tessal::shell
