// The headless backend: no window; keys come from a script, the picture stays in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"

namespace tessal::platform {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() = default;
  explicit HeadlessBackend(std::vector<Input> keys) { Feed(std::move(keys)); }

  // Appends keys and clicks to the script, in order.
  void Feed(std::vector<Input> keys);
  void Feed(Input key) { script_.push_back(std::move(key)); }

  // Where the display "cannot be opened", with this reason (tests of the failure path).
  void FailToOpen(std::string reason) { openFailure_ = std::move(reason); }
  // Let this many empty polls go by before the script counts as used up (default 0).
  void AllowIdlePolls(int polls) { idlePolls_ = polls; }
  // A clock of the script's own instead of the system's: `start` before the first key, and
  // `perKey` later with every key handed to the program, so that times are known in advance.
  void KeepClock(WallTime start, std::chrono::seconds perKey) {
    clockStart_ = start;
    perKey_ = perKey;
  }
  // Called before every key or click is handed to the program, with it (for invariant checks).
  void OnKey(std::function<void(const Input&)> hook) { onKey_ = std::move(hook); }

  std::string OpenDisplay() override;
  void Present(const Pixels& pixels, const Palette& palette) override;
  bool CollectKeys(KeyQueue& keys) override;
  void WaitForInput() override;
  void ShowCaption(const Caption& caption) override { captions_.push_back(caption); }
  void Shutdown() override { shutDown_ = true; }
  WallTime Now() override;

  bool DisplayOpened() const { return opened_; }
  bool WasShutDown() const { return shutDown_; }
  int PresentCount() const { return presents_; }
  std::size_t KeysLeft() const { return script_.size() - next_; }
  // Every caption shown, in order.
  const std::vector<Caption>& Captions() const { return captions_; }
  // The last presented picture and palette.
  const Pixels& PresentedPixels() const { return presented_; }
  const Palette& PresentedPalette() const { return presentedPalette_; }

 private:
  std::vector<Input> script_;
  std::size_t next_ = 0;
  std::string openFailure_;
  int idlePolls_ = 0;
  int idleSeen_ = 0;
  bool opened_ = false;
  bool shutDown_ = false;
  int presents_ = 0;
  Pixels presented_{};
  Palette presentedPalette_{};
  std::function<void(const Input&)> onKey_;
  std::vector<Caption> captions_;
  std::optional<WallTime> clockStart_;
  std::chrono::seconds perKey_{0};
};

}  // namespace tessal::platform
