// The display profile of each adapter class, and the ink rule.
#include "display/profile.h"

#include "display/glyphs.h"
#include "platform/end.h"
#include "platform/screen.h"

namespace tessal::display {
namespace {

constexpr int kModeControlPort = 0x3D8;
// Graphics on, colour burst off, video on, blink on: the 320x200 four-colour setting that
// gives black, cyan, red and white.
constexpr int kModeControlValue = 0x2E;

std::int16_t adapterClass = 0;
std::int16_t ink = 0;
std::int16_t boardFill = 0;
std::int16_t gridColour = 0;
std::int16_t checkerColour = 0;
std::int16_t frameColour = 0;

}  // namespace

const std::int16_t& AdapterClass = adapterClass;
const std::int16_t& Ink = ink;
const std::int16_t& BoardFill = boardFill;
const std::int16_t& GridColour = gridColour;
const std::int16_t& CheckerColour = checkerColour;
const std::int16_t& FrameColour = frameColour;

constexpr int kMode1 = platform::kFourColourMode;
constexpr int kMode13 = platform::kVgaMode;

// clang-format off
const DisplayProfile DisplayProfiles[3] = {
  // class key  mode     port   style                 fill grid checker frame origin  ink
    {1,    "1", kMode1,  true,  BoardStyle::kFilled,  2,   0,   1,      3,    3, 21,  3},
    {3,    "2", kMode13, false, BoardStyle::kFilled,  6,   0,   3,      7,    3, 21,  kRequestedInk},
    {5,    "3", kMode1,  false, BoardStyle::kOutline, 0,   0,   1,      1,    3, 21,  1},
};
// clang-format on

bool ChooseAdapterClass(std::string_view key) {
  for (const DisplayProfile& profile : DisplayProfiles) {
    if (key == profile.menuKey) {
      adapterClass = profile.adapterClass;
      return true;
    }
  }
  return false;
}

const DisplayProfile& ActiveProfile() {
  for (const DisplayProfile& profile : DisplayProfiles) {
    if (profile.adapterClass == AdapterClass) return profile;
  }
  // The menu allows no other class; before it, nothing is drawn.
  return DisplayProfiles[0];
}

void ApplyDisplayProfile() {
  const DisplayProfile& profile = ActiveProfile();
  platform::SetScreenMode(profile.graphicsMode);
  if (platform::ProgramEnded()) return;
  if (profile.writesModeControl) platform::WritePort(kModeControlPort, kModeControlValue);
  boardFill = profile.boardFill;
  gridColour = profile.gridColour;
  checkerColour = profile.checkerColour;
  frameColour = profile.frameColour;
  MovePen({profile.originX, profile.originY});
}

void ChooseInk(int colour) {
  const std::int16_t only = ActiveProfile().onlyInk;
  ink = only == kRequestedInk ? static_cast<std::int16_t>(colour) : only;
}

void ResetDisplayState() {
  adapterClass = ink = 0;
  boardFill = gridColour = checkerColour = frameColour = 0;
  MovePen({0, 0});
}

}  // namespace tessal::display
