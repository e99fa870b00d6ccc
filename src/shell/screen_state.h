// What the game shows now, as data for the page's screen-reader view and its layout: read from
// the game's state and the port's panel, never changing either.
#pragma once

#include <string>

namespace tessal::shell {

// One JSON object:
//   "view":     "start" before the menu is drawn, "menu" while it waits, then "board";
//   "puzzle":   the number of the puzzle on the board (0 for none);
//   "text":     the 25 text rows as shown (UTF-8, 40 characters each, spaces where nothing is);
//   "stage":    "piece", "file", "rank" or "verdict", what the game waits for;
//   "selected": the piece being entered (1..5, King first), 0 before the first;
//   "counts":   on the board, 8 rows of 8 counts, rank 8 first, file A first; else [];
//   "placed":   for pieces 1..5, [file 1..8, rank 1..8] as entered in this attempt, [file, 0]
//               with the rank still to come, [0, 0] not entered;
//   "answer":   after Enter, the hidden pieces' squares as [file, rank] for pieces 1..5; else [];
//   "panel":    the lines of the panel shown over the picture (help or hint, UTF-8), else [];
//   "marks":    the squares the player marked as ruled out, by name ("b7"), a8 first.
// Fields may be added; none is taken away or changes its meaning.
std::string ScreenStateJson();

}  // namespace tessal::shell
