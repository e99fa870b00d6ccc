// The help screen of the port's F1 key: what the game asks and how to play it, in 40 columns.
#include "shell/help.h"

#include "platform/screen.h"

namespace tessal::shell {
namespace {

// Written in UTF-8 to stay readable; shown as code page 437.
// clang-format off
constexpr const char* kHelpUtf8[] = {
    "╔══════════════════════════════════════╗",
    "║        Tessal generator: help        ║",
    "╠══════════════════════════════════════╣",
    "║ Five pieces hide on the board: King, ║",
    "║ Queen, Bishop, Knight and Rook. Each ║",
    "║ number is how many of them attack    ║",
    "║ its square.                          ║",
    "║                                      ║",
    "║ Place a piece in three keys: piece   ║",
    "║ 1-5, file A-H, rank 1-8. Or click    ║",
    "║ its icon at the left, then a square. ║",
    "║ With five in, the guess is judged.   ║",
    "║                                      ║",
    "║ Enter  shows the answer; type it in  ║",
    "║        (or click it) for the next    ║",
    "║        puzzle                        ║",
    "║ Esc    ends the game                 ║",
    "║ F11 or Alt+Enter  fullscreen         ║",
    "║ F1     this help; F2  the next hint  ║",
    "║                                      ║",
    "║ Hidden pieces stand on 0s: look for  ║",
    "║ a 0 whose whole pattern has no 0.    ║",
    "║                                      ║",
    "║      Any key or click goes back      ║",
    "╚══════════════════════════════════════╝",
};
// clang-format on

}  // namespace

std::vector<std::string> HelpLines() {
  std::vector<std::string> lines;
  for (const char* line : kHelpUtf8) lines.push_back(platform::ScreenText(line));
  return lines;
}

}  // namespace tessal::shell
