// The caption service: what the surroundings say of the puzzle on the board (the window's title,
// the page's puzzle line), never the picture.
#pragma once

#include <string>

namespace tessal::platform {

struct Caption {
  int puzzle = 0;     // the puzzle's number; 0 while no puzzle is on the board
  std::string title;  // the window's title (the page's too)
  std::string label;  // the page's line about the puzzle; empty with no puzzle
  friend bool operator==(const Caption&, const Caption&) = default;
};

// Hands the caption to the installed backend; nothing happens without one.
void ShowCaption(const Caption& caption);

}  // namespace tessal::platform
