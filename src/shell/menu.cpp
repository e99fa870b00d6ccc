// The start-up menu: the adapter table in 40-column text.
#include "shell/menu.h"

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

}  // namespace tessal::shell
