// The key stages of a puzzle: what each key means at the piece, file and rank stages and while
// a verdict waits. A pure function of the stage, the key and which pieces are entered.
#pragma once

#include <string_view>

#include "model/board.h"

namespace tessal::play {

enum class Stage { kPiece, kFile, kRank, kVerdict };

enum class Action {
  kNone,         // the key is consumed and ignored; the stage keeps waiting
  kSelectPiece,  // value: the piece 1..5; on to the file stage
  kEnterFile,    // value: the file 1..8; on to the rank stage
  kEnterRank,    // value: the rank digit 1..8; the piece is placed
  kReveal,       // Enter: the hidden pieces are drawn; the same stage keeps waiting
  kEnd,          // Esc: the program ends
  kDismiss,      // any key while a verdict is shown
};

struct KeyOutcome {
  Action action;
  int value;
  friend bool operator==(const KeyOutcome&, const KeyOutcome&) = default;
};

// pieceEntered[k] tells whether piece k (1..5) already has its entries in this attempt.
KeyOutcome DecideKey(Stage stage, std::string_view key,
                     const bool (&pieceEntered)[model::kPieceSlots]);

}  // namespace tessal::play
