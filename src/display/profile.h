// The display profile of each adapter class, and the ink rule.
#pragma once

#include <cstdint>

namespace tessal::display {

// The adapter class chosen in the start-up menu: 0 until then, afterwards 1, 3 or 5.
extern std::int16_t AdapterClass;

// The pen origin and the drawing colour of every glyph and cell frame. Ink is written only
// through ChooseInk.
extern std::int16_t PenX;
extern std::int16_t PenY;
extern std::int16_t Ink;

// Colour roles of the board, set from the profile at every board set-up.
extern std::int16_t BoardFill;
extern std::int16_t GridColour;
extern std::int16_t CheckerColour;
extern std::int16_t FrameColour;

// Sets the graphics mode of AdapterClass (with the class-1 register write), the colour roles
// and the pen at the board origin.
void ApplyDisplayProfile();

// Sets Ink from the requested colour and AdapterClass.
void ChooseInk(int colour);

// Every value back to 0, as at program start.
void ResetDisplayState();

}  // namespace tessal::display
