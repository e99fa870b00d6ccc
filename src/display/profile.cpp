// The display profile of each adapter class, and the ink rule.
#include "display/profile.h"

#include "platform/screen.h"

namespace tessal::display {

std::int16_t AdapterClass = 0;
std::int16_t PenX = 0;
std::int16_t PenY = 0;
std::int16_t Ink = 0;
std::int16_t BoardFill = 0;
std::int16_t GridColour = 0;
std::int16_t CheckerColour = 0;
std::int16_t FrameColour = 0;

// Placeholder until the profiles land.
void ApplyDisplayProfile() {
  platform::SetScreenMode(AdapterClass == 3 ? 13 : 1);
}

void ChooseInk(int colour) {
  Ink = static_cast<std::int16_t>(colour);
}

void ResetDisplayState() {
  AdapterClass = PenX = PenY = Ink = 0;
  BoardFill = GridColour = CheckerColour = FrameColour = 0;
}

}  // namespace tessal::display
