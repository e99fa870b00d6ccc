// The --keys text: the keys and clicks of a headless run, written as text with escapes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/frame.h"

namespace tessal::shell {

// The keys of a --keys text, put in `keys`: each character is one key; \r and \n stand for Enter,
// \e for Esc, \\ for a backslash, \xHH for the character of hex code HH, \F1 to \F9 for those
// function keys, \m(X,Y) for a click at picture pixel (X, Y) and \M(X,Y) for a right click
// there (the player's mark on a square). Returns what is wrong with the
// text (another escape or a malformed one), empty when nothing is; `keys` is then empty.
std::string DecodeKeys(std::string_view text, std::vector<platform::Input>& keys);

}  // namespace tessal::shell
