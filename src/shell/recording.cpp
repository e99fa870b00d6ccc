// The record's watch over the game.
#include "shell/recording.h"

#include "platform/caption.h"
#include "platform/clock.h"
#include "play/caption.h"
#include "play/watch.h"
#include "shell/hint.h"

namespace tessal::shell {
namespace {

// Passes what happens in play to one tracker, held in a pointer that is shared by the functions
// below and never deleted here. WatchForRecord sets the pointer and installs or removes
// OnPuzzleEvent in the same call, so the handler uses it without a null test. The hint panel and
// the ending do not come through the handler and test it themselves.
record::Tracker* watched = nullptr;

void OnPuzzleEvent(play::PuzzleEvent event, int puzzle) {
  switch (event) {
    case play::PuzzleEvent::kBoardShown:
      watched->BoardShown(puzzle, platform::Now());
      break;
    case play::PuzzleEvent::kRevealed:
      watched->Revealed();
      break;
    case play::PuzzleEvent::kJudgedWrong:
      watched->WrongVerdict();
      break;
    case play::PuzzleEvent::kJudgedRight: {
      watched->RightVerdict(platform::Now());
      if (!watched->LastFinished()) break;
      platform::Caption caption = play::PuzzleCaption(puzzle);
      caption.title += " \u2014 " + record::VerdictNote(*watched->LastFinished());
      platform::ShowCaption(caption);
      break;
    }
  }
}

}  // namespace

void WatchForRecord(record::Tracker* tracker) {
  watched = tracker;
  play::WatchPuzzles(tracker != nullptr ? OnPuzzleEvent : nullptr);
}

platform::Panel WatchedHintPanel() {
  platform::Panel panel = HintPanel();
  if (watched != nullptr && LastHintLevel() > 0) watched->HintShown(LastHintLevel());
  return panel;
}

void StopWatchingForRecord() {
  // Left comes first because the next call clears the pointer; a second stop then finds null and
  // notes nothing.
  if (watched != nullptr) watched->Left(platform::Now());
  WatchForRecord(nullptr);
}

}  // namespace tessal::shell
