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

// Filled: the board area is filled, half its squares laid in CheckerColour, a grid in
// GridColour on top. Outline: outline and grid as lines in CheckerColour on the background.
enum class BoardStyle : std::int16_t { Filled, Outline };

// What an adapter class means for the screen.
struct DisplayProfile {
  std::int16_t adapterClass;
  std::int16_t graphicsMode;  // handed to SetScreenMode: 1 or 13
  bool writesModeControl;     // 2Eh to port 3D8h right after the mode is set
  BoardStyle boardStyle;
  std::int16_t boardFill;         // filled style only
  std::int16_t gridColour;        // filled style only
  std::int16_t checkerColour;     // checker squares, or the outline and grid lines
  std::int16_t frameColour;       // the frame one pixel outside the board, in both styles
  std::int16_t originX, originY;  // the board origin the pen is set to
  std::int16_t onlyInk;           // the ink every request gives, or kRequestedInk
};

// ChooseInk hands on the requested colour itself.
inline constexpr std::int16_t kRequestedInk = -1;

// The three profiles, one per adapter class.
extern const DisplayProfile DisplayProfiles[3];

// The profile of AdapterClass: the one reader of AdapterClass, for ApplyDisplayProfile, ChooseInk
// and the board style. AdapterClass is 1, 3 or 5 whenever anything is drawn.
const DisplayProfile& ActiveProfile();

// Sets the graphics mode of AdapterClass (with the class-1 register write), the colour roles
// and the pen at the board origin.
void ApplyDisplayProfile();

// Sets Ink from the requested colour and AdapterClass: the only writer of Ink.
void ChooseInk(int colour);

// Every value back to 0, as at program start.
void ResetDisplayState();

}  // namespace tessal::display
