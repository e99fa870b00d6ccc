// Reading what the player sees over the game's picture: text in the 8x8 font at any pixel row,
// the marks on squares, and whether the board's counts are still as the game drew them.
#pragma once

#include <string>
#include <vector>

#include "platform/frame.h"

namespace tessal::test {

// A line of text as it stands in the picture: its top pixel row and its characters (code page
// 437; a cell that is no character in the ink reads as '\0', trailing ones dropped).
struct ShownLine {
  int top;
  std::string text;
};

// Every line of text in the ink whose cells start at x = left + 8c, top to bottom.
std::vector<ShownLine> TextLines(const platform::Pixels& seen, int ink, int left = 0);

// The lines' texts joined with single spaces, runs of spaces made one.
std::string Joined(const std::vector<ShownLine>& lines);

// Square (x, y), file and row 1..8: its 16x16 interior runs from (82 + 17x, 26 + 17y).
// How the port marked it in `seen` over `game`: a one-pixel frame along the interior's edge
// (a square to look at), a two-pixel frame (the square a hint names), both in the hint colour;
// or thick ticks in the four corners in the player's colour (ruled out by the player).
enum class MarkSeen { kNone, kLook, kFound, kRuledOut, kOther };
MarkSeen MarkOn(const platform::Pixels& seen, const platform::Pixels& game, int x, int y,
                int hintColour, int playerColour);

// The 64 count digits (the 10x10 block at pen + 1, pen (84 + 17x, 28 + 17y)) are pixel for
// pixel as in `game`, and below the band (y > 40) `seen` differs from `game` only within three
// pixels of a square interior's edge. Empty when so, else what differs.
std::string BoardReadable(const platform::Pixels& seen, const platform::Pixels& game);

}  // namespace tessal::test
