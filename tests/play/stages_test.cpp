// The key stages as a table: every stage against every kind of key.
#include "play/stages.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"

namespace tessal::play {
namespace {

using platform::ExtendedKey;
namespace ext = platform::extended;

// Checks DecideKey as a plain function of a stage, a key string and the flags of the pieces
// already entered, with no game running. The first test sends a table of keys through it under one
// fixed set of flags. The second changes the flags between calls, so that the same key gives two
// different outcomes.
const std::string kEnter(1, platform::kEnter);
const std::string kEsc(1, platform::kEsc);

// The key is a string, not a char, so a row can also hold an empty key, two characters or an
// embedded NUL.
struct Row {
  Stage stage;
  std::string key;
  KeyOutcome want;
};

TEST(KeyStages, EveryStageTakesOnlyItsKeys) {
  // Pieces count from 1, so index 0 stands for none and index 1 blocks key "1" at the piece stage.
  // The same flags leave "1" at the rank stage entering rank 1.
  const bool kingEntered[6] = {false, true, false, false, false, false};
  // In the NUL row the explicit length 2 keeps the characters after the NUL, and the split literal
  // stops "\02" from being read as one octal escape.
  const Row rows[] = {
      // Piece stage: 1..5 select, unless the piece is entered; Enter reveals; Esc ends.
      {Stage::kPiece, "1", {Action::kNone, 0}},  // the King is entered
      {Stage::kPiece, "2", {Action::kSelectPiece, 2}},
      {Stage::kPiece, "5", {Action::kSelectPiece, 5}},
      {Stage::kPiece, "0", {Action::kNone, 0}},
      {Stage::kPiece, "6", {Action::kNone, 0}},
      {Stage::kPiece, "9", {Action::kNone, 0}},
      {Stage::kPiece, "a", {Action::kNone, 0}},
      {Stage::kPiece, "", {Action::kNone, 0}},
      {Stage::kPiece, ExtendedKey(ext::kUp), {Action::kNone, 0}},
      {Stage::kPiece,
       std::string("\0"
                   "2",
                   2),
       {Action::kNone, 0}},
      {Stage::kPiece, "22", {Action::kNone, 0}},
      {Stage::kPiece, kEnter, {Action::kReveal, 0}},
      {Stage::kPiece, kEsc, {Action::kEnd, 0}},
      // File stage: a..h and A..H.
      {Stage::kFile, "a", {Action::kEnterFile, 1}},
      {Stage::kFile, "A", {Action::kEnterFile, 1}},
      {Stage::kFile, "b", {Action::kEnterFile, 2}},
      {Stage::kFile, "B", {Action::kEnterFile, 2}},
      {Stage::kFile, "h", {Action::kEnterFile, 8}},
      {Stage::kFile, "H", {Action::kEnterFile, 8}},
      {Stage::kFile, "i", {Action::kNone, 0}},
      {Stage::kFile, "I", {Action::kNone, 0}},
      {Stage::kFile, "z", {Action::kNone, 0}},
      {Stage::kFile, "@", {Action::kNone, 0}},  // just before "A"
      {Stage::kFile, "`", {Action::kNone, 0}},  // just before "a"
      {Stage::kFile, "1", {Action::kNone, 0}},
      {Stage::kFile, ExtendedKey(ext::kLeft), {Action::kNone, 0}},
      {Stage::kFile, kEnter, {Action::kReveal, 0}},
      {Stage::kFile, kEsc, {Action::kEnd, 0}},
      // Rank stage: 1..8.
      {Stage::kRank, "1", {Action::kEnterRank, 1}},
      {Stage::kRank, "8", {Action::kEnterRank, 8}},
      {Stage::kRank, "0", {Action::kNone, 0}},
      {Stage::kRank, "9", {Action::kNone, 0}},
      {Stage::kRank, "a", {Action::kNone, 0}},
      {Stage::kRank, ExtendedKey(ext::kF1), {Action::kNone, 0}},
      {Stage::kRank, kEnter, {Action::kReveal, 0}},
      {Stage::kRank, kEsc, {Action::kEnd, 0}},
      // A verdict: every key, Enter and Esc included, only dismisses it.
      {Stage::kVerdict, "x", {Action::kDismiss, 0}},
      {Stage::kVerdict, kEnter, {Action::kDismiss, 0}},
      {Stage::kVerdict, kEsc, {Action::kDismiss, 0}},
      {Stage::kVerdict, ExtendedKey(ext::kDown), {Action::kDismiss, 0}},
      {Stage::kVerdict, "", {Action::kNone, 0}},
  };
  for (const auto& row : rows) {
    const KeyOutcome got = DecideKey(row.stage, row.key, kingEntered);
    // The size tells apart keys that print as nothing, such as the empty one. A mismatch doesn't
    // stop the loop, so one run reports every failing row.
    EXPECT_EQ(got, row.want) << "stage " << static_cast<int>(row.stage) << ", key \"" << row.key
                             << "\" (" << row.key.size() << " chars)";
  }
}

TEST(KeyStages, EveryPieceKeySelectsUntilItsPieceIsEntered) {
  bool entered[6] = {};
  for (int k = 1; k <= 5; ++k) {
    // Digits are contiguous, so k = 3 gives "3".
    const std::string key(1, static_cast<char>('0' + k));
    // Flags 1 to k-1 are already set here, so this also shows that earlier pieces don't block a
    // later one. The parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(DecideKey(Stage::kPiece, key, entered), (KeyOutcome{Action::kSelectPiece, k}));
    entered[k] = true;
    EXPECT_EQ(DecideKey(Stage::kPiece, key, entered), (KeyOutcome{Action::kNone, 0}));
  }
}

}  // namespace
}  // namespace tessal::play
