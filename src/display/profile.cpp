// The display profile of each adapter class, and the ink rule.
#include "display/profile.h"

#include "platform/screen.h"

namespace tessal::display {
namespace {

constexpr int kModeControlPort = 0x3D8;
// Graphics on, colour burst off, video on, blink on: the 320x200 four-colour setting that
// gives black, cyan, red and white.
constexpr int kModeControlValue = 0x2E;

}  // namespace

std::int16_t AdapterClass = 0;
std::int16_t PenX = 0;
std::int16_t PenY = 0;
std::int16_t Ink = 0;
std::int16_t BoardFill = 0;
std::int16_t GridColour = 0;
std::int16_t CheckerColour = 0;
std::int16_t FrameColour = 0;

// clang-format off
const DisplayProfile DisplayProfiles[3] = {
  // class mode port   style                fill grid checker frame origin  ink
    {1,    1,   true,  BoardStyle::Filled,  2,   0,   1,      3,    3, 21,  3},
    {3,    13,  false, BoardStyle::Filled,  6,   0,   3,      7,    3, 21,  kRequestedInk},
    {5,    1,   false, BoardStyle::Outline, 0,   0,   1,      1,    3, 21,  1},
};
// clang-format on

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
  if (profile.writesModeControl) platform::WritePort(kModeControlPort, kModeControlValue);
  BoardFill = profile.boardFill;
  GridColour = profile.gridColour;
  CheckerColour = profile.checkerColour;
  FrameColour = profile.frameColour;
  PenX = profile.originX;
  PenY = profile.originY;
}

void ChooseInk(int colour) {
  const std::int16_t only = ActiveProfile().onlyInk;
  Ink = only == kRequestedInk ? static_cast<std::int16_t>(colour) : only;
}

void ResetDisplayState() {
  AdapterClass = PenX = PenY = Ink = 0;
  BoardFill = GridColour = CheckerColour = FrameColour = 0;
}

}  // namespace tessal::display
