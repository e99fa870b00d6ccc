// The help screen of the port's F1 key: what the game asks and how to play it, in 40 columns.
#pragma once

#include <string>
#include <vector>

namespace tessal::shell {

// The 25 lines of the help screen, code page 437 texts of 40 characters framed in box lines.
std::vector<std::string> HelpLines();

}  // namespace tessal::shell
