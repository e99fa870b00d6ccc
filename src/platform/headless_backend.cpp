// The headless backend: no window; keys come from a script, the picture stays in memory.
#include "platform/headless_backend.h"

#include "platform/end.h"

namespace tessal::platform {

void HeadlessBackend::Feed(std::vector<Input> keys) {
  for (auto& key : keys) script_.push_back(std::move(key));
}

std::string HeadlessBackend::OpenDisplay() {
  if (!openFailure_.empty()) return openFailure_;
  opened_ = true;
  return {};
}

void HeadlessBackend::Present(const Pixels& pixels, const Palette& palette) {
  presented_ = pixels;
  presentedPalette_ = palette;
  ++presents_;
}

bool HeadlessBackend::CollectKeys(KeyQueue& keys) {
  // One key per poll, so that the program reads each key before the next one arrives and a
  // hook sees the program's state between keys.
  if (keys.empty() && next_ < script_.size()) {
    if (onKey_) onKey_(script_[next_]);
    keys.push_back(script_[next_++]);
    idleSeen_ = 0;
  }
  return true;
}

WallTime HeadlessBackend::Now() {
  if (!clockStart_) return Backend::Now();
  return *clockStart_ + perKey_ * static_cast<long long>(next_);
}

void HeadlessBackend::WaitForInput() {
  if (next_ < script_.size()) return;
  if (idleSeen_++ >= idlePolls_) EndKeysRanOut();
}

}  // namespace tessal::platform
