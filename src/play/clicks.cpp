// Clicks and taps on the board view as the keys a player would have typed.
#include "play/clicks.h"

#include "display/geometry.h"
#include "model/board.h"

namespace tessal::play {
namespace {

std::string Digit(int value) {
  return std::string(1, static_cast<char>('0' + value));
}

// File 3 gives "c"; the result is a file letter only for 1..8.
std::string FileLetter(int file) {
  return std::string(1, static_cast<char>('a' + file - 1));
}

}  // namespace

std::vector<std::string> KeysOfClick(Stage stage, int fileTyped, int x, int y) {
  switch (stage) {
    case Stage::kPiece:
      // PanelPieceAt gives 0 outside the panel's cells, which ends in no keys.
      if (const int piece = display::PanelPieceAt(x, y)) return {Digit(piece)};
      return {};
    case Stage::kFile:
      if (const auto square = display::SquareAt(x, y)) {
        // Both keys are returned at once: the letter answers the file stage, the digit the rank
        // stage that follows.
        return {FileLetter(square->x), Digit(model::RankOfRow(square->y))};
      }
      return {};
    case Stage::kRank:
      if (const auto square = display::SquareAt(x, y); square && square->x == fileTyped) {
        return {Digit(model::RankOfRow(square->y))};
      }
      return {};
    case Stage::kVerdict:
      // A space will do, since DecideKey dismisses a verdict on any key text that isn't empty.
      return {" "};
  }
  return {};
}

}  // namespace tessal::play
