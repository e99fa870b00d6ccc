// The driver's watcher: the one place its events go out.
#include "play/watch.h"

#include <utility>

namespace tessal::play {
namespace {
PuzzleWatcher watcher;
}

void WatchPuzzles(PuzzleWatcher newWatcher) {
  watcher = std::move(newWatcher);
}

void TellWatcher(PuzzleEvent event, int puzzle) {
  if (watcher) watcher(event, puzzle);
}

}  // namespace tessal::play
