// The driver's watcher: the one place its events go out.
#include "play/watch.h"

namespace tessal::play {
namespace {
PuzzleWatcher watcher = nullptr;
}

void WatchPuzzles(PuzzleWatcher newWatcher) {
  watcher = newWatcher;
}

void TellWatcher(PuzzleEvent event, int puzzle) {
  if (watcher != nullptr) watcher(event, puzzle);
}

}  // namespace tessal::play
