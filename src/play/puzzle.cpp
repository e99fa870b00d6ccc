// The puzzle driver: one puzzle from its generation to the correct guess.
#include "play/puzzle.h"

#include <string>

#include "display/board_view.h"
#include "display/profile.h"
#include "model/attacks.h"
#include "model/board.h"
#include "model/generator.h"
#include "model/puzzle_number.h"
#include "platform/caption.h"
#include "platform/end.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "play/caption.h"
#include "play/stages.h"
#include "play/watch.h"

namespace tessal::play {

std::int16_t SelectedPiece = 0;

namespace {

using display::ChooseInk;
using display::kCountInk;
using display::kEntryInk;
using display::kPanelInk;
using model::HiddenPosition;

// The player's entries, pieces 1..5 (index 0 unused). They live for one puzzle.
GuessEntry Guess[model::kPieceSlots];

int chosenPuzzle = 0;   // the next puzzle's number when it is chosen, not drawn
int currentPuzzle = 0;  // the number of the puzzle being played
int boardsShown = 0;    // boards shown with their counts, for the port (BoardsShown)
Stage waitingStage = Stage::kPiece;
bool answerShown = false;  // the hidden pieces are drawn on the board

void ClearGuess() {
  for (auto& entry : Guess) entry = GuessEntry{0, 0};
}

bool Complete() {
  for (int k = 1; k <= model::kPieceCount; ++k) {
    if (Guess[k].rank == 0) return false;
  }
  return true;
}

bool Judge() {
  for (int k = 1; k <= model::kPieceCount; ++k) {
    if (Guess[k].file != HiddenPosition[model::HiddenX(k)]) return false;
    if (model::RowOfRank(Guess[k].rank) != HiddenPosition[model::HiddenY(k)]) return false;
  }
  return true;
}

// Reads keys until one of the stage's keys comes; Enter reveals and Esc ends on the way. Once the
// program has ended (Esc, or the end came while it waited) it returns at once.
KeyOutcome AwaitStageKey(Stage stage) {
  bool entered[model::kPieceSlots] = {};
  for (int k = 1; k <= model::kPieceCount; ++k) entered[k] = Guess[k].file != 0;
  waitingStage = stage;
  for (;;) {
    const std::string key = platform::ReadKey();
    if (platform::ProgramEnded()) return {};
    const KeyOutcome outcome = DecideKey(stage, key, entered);
    switch (outcome.action) {
      case Action::kNone:
        break;
      case Action::kReveal:
        RevealPosition();
        break;
      case Action::kEnd:
        platform::EndProgram();
        return outcome;
      default:
        return outcome;
    }
  }
}

// One pass of the entry loop per piece, until every piece has its entries or the program ends.
void EnterGuess() {
  do {
    ChooseInk(kEntryInk);
    const int piece = AwaitStageKey(Stage::kPiece).value;
    if (platform::ProgramEnded()) return;
    SelectedPiece = static_cast<std::int16_t>(piece);
    display::HighlightPanelIcon(SelectedPiece);

    const int file = AwaitStageKey(Stage::kFile).value;
    if (platform::ProgramEnded()) return;
    Guess[SelectedPiece].file = static_cast<std::int16_t>(file);
    display::UpdateEntryBox(display::FileBox, file);

    const int rank = AwaitStageKey(Stage::kRank).value;
    if (platform::ProgramEnded()) return;
    Guess[SelectedPiece].rank = static_cast<std::int16_t>(rank);
    display::UpdateEntryBox(display::RankBox, rank);

    display::DrawPieceOnSquare(file, model::RowOfRank(rank), SelectedPiece);
  } while (!Complete());
}

void ShowVerdict(std::string_view text) {
  platform::LocateCursor(kVerdictRow);
  platform::PrintLine(text);
  waitingStage = Stage::kVerdict;
  bool none[model::kPieceSlots] = {};
  for (;;) {
    const std::string key = platform::ReadKey();
    if (platform::ProgramEnded()) return;
    if (DecideKey(Stage::kVerdict, key, none).action == Action::kDismiss) return;
  }
}

}  // namespace

void PlayPuzzle() {
  answerShown = false;
  display::DrawPiecePanel();
  ClearGuess();
  model::GeneratePosition();
  if (chosenPuzzle != 0) model::SetHiddenPuzzle(chosenPuzzle);
  chosenPuzzle = 0;
  currentPuzzle = model::HiddenPuzzle();
  platform::ShowCaption(PuzzleCaption(currentPuzzle));
  model::MarkAllPieces();
  ChooseInk(kCountInk);
  display::ShowCounts();
  TellWatcher(PuzzleEvent::kBoardShown, currentPuzzle);
  ++boardsShown;

  for (;;) {
    EnterGuess();
    if (platform::ProgramEnded()) return;
    if (Judge()) {
      TellWatcher(PuzzleEvent::kJudgedRight, currentPuzzle);
      ShowVerdict(kCorrectVerdict);
      if (platform::ProgramEnded()) return;
      model::ClearAttackCounts();
      ClearGuess();
      model::ReleaseForbiddenGap();
      return;
    }
    TellWatcher(PuzzleEvent::kJudgedWrong, currentPuzzle);
    ShowVerdict(kWrongVerdict);
    if (platform::ProgramEnded()) return;
    platform::ClearScreen();
    answerShown = false;
    ChooseInk(kPanelInk);
    ClearGuess();
    display::DrawPiecePanel();
    display::SetUpBoard();
    if (platform::ProgramEnded()) return;
    ChooseInk(kCountInk);
    display::ShowCounts();
    ++boardsShown;
  }
}

void RevealPosition() {
  ChooseInk(kPanelInk);
  for (int k = 1; k <= model::kPieceCount; ++k) {
    display::DrawPieceOnSquare(HiddenPosition[model::HiddenX(k)], HiddenPosition[model::HiddenY(k)],
                               k);
  }
  ChooseInk(kEntryInk);
  answerShown = true;
  TellWatcher(PuzzleEvent::kRevealed, currentPuzzle);
}

bool AnswerShown() {
  return answerShown;
}

void ChooseNextPuzzle(int number) {
  chosenPuzzle = model::IsPuzzleNumber(number) ? number : 0;
}

int CurrentPuzzle() {
  return currentPuzzle;
}

int BoardsShown() {
  return boardsShown;
}

Stage WaitingStage() {
  return waitingStage;
}

GuessEntry GuessOf(int piece) {
  return Guess[piece];
}

void ResetPlayState() {
  SelectedPiece = 0;
  waitingStage = Stage::kPiece;
  answerShown = false;
  ClearGuess();
  chosenPuzzle = 0;
  currentPuzzle = 0;
  boardsShown = 0;
}

}  // namespace tessal::play
