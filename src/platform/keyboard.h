// The keyboard service: a queue of key texts and ReadKey, the program's key poll.
#pragma once

#include <string>

#include "platform/frame.h"

namespace tessal::platform {

inline constexpr char kEnter = '\r';
inline constexpr char kEsc = '\x1b';

// The extended codes of keys without a character code.
namespace extended {
inline constexpr char kF1 = 0x3B;  // F1 to F10 are 3Bh to 44h
inline constexpr char kF2 = 0x3C;
inline constexpr char kF3 = 0x3D;
inline constexpr char kHome = 0x47;
inline constexpr char kUp = 0x48;
inline constexpr char kPageUp = 0x49;
inline constexpr char kLeft = 0x4B;
inline constexpr char kRight = 0x4D;
inline constexpr char kEnd = 0x4F;
inline constexpr char kDown = 0x50;
inline constexpr char kPageDown = 0x51;
inline constexpr char kInsert = 0x52;
inline constexpr char kDelete = 0x53;
inline constexpr char kF11 = static_cast<char>(0x85);
inline constexpr char kF12 = static_cast<char>(0x86);
}  // namespace extended

std::string ExtendedKey(char code);

// Returns the next waiting key text, or the empty text when none is waiting. The program polls
// it in a loop until a key comes: when none is there it lets the backend show the picture and
// sleep until input arrives, so the loop costs nothing while it waits. Ends the program when the
// user closes the window or a stop signal came (platform/end.h); once the program has ended it
// gives the empty text at once, and the loop that called it returns. Clicks come as the keys
// they stand for, and port keys never come (port_input.h).
std::string ReadKey();

// Drops every waiting key (program start).
void ResetKeyboard();

}  // namespace tessal::platform
