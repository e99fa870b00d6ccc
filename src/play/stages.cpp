// The key stages of a puzzle: what each key means at the piece, file and rank stages and while
// a verdict waits.
#include "play/stages.h"

#include "platform/keyboard.h"

namespace tessal::play {
namespace {

// The digit of a one-character key text in lo..hi, else 0.
int DigitIn(std::string_view key, int lo, int hi) {
  if (key.size() != 1 || key[0] < '0' + lo || key[0] > '0' + hi) return 0;
  return key[0] - '0';
}

// The file 1..8 of a one-character key "a".."h" or "A".."H", else 0.
int FileOf(std::string_view key) {
  if (key.size() != 1) return 0;
  if (key[0] >= 'a' && key[0] <= 'h') return key[0] - 'a' + 1;
  if (key[0] >= 'A' && key[0] <= 'H') return key[0] - 'A' + 1;
  return 0;
}

bool Is(std::string_view key, char c) {
  return key.size() == 1 && key[0] == c;
}

}  // namespace

KeyOutcome DecideKey(Stage stage, std::string_view key,
                     const bool (&pieceEntered)[model::kPieceSlots]) {
  if (stage == Stage::kVerdict) {
    return key.empty() ? KeyOutcome{Action::kNone, 0} : KeyOutcome{Action::kDismiss, 0};
  }
  switch (stage) {
    case Stage::kPiece:
      if (int piece = DigitIn(key, 1, 5)) {
        if (!pieceEntered[piece]) return {Action::kSelectPiece, piece};
        return {Action::kNone, 0};
      }
      break;
    case Stage::kFile:
      if (int file = FileOf(key)) return {Action::kEnterFile, file};
      break;
    case Stage::kRank:
      if (int rank = DigitIn(key, 1, 8)) return {Action::kEnterRank, rank};
      break;
    case Stage::kVerdict:
      break;
  }
  if (Is(key, platform::kEnter)) return {Action::kReveal, 0};
  if (Is(key, platform::kEsc)) return {Action::kEnd, 0};
  return {Action::kNone, 0};
}

}  // namespace tessal::play
