// The display profile of each adapter class, and the ink rule.
#pragma once

#include <cstdint>
#include <string_view>

namespace tessal::display {

// The display's shared state, read everywhere and written only here: AdapterClass only by
// ChooseAdapterClass, Ink only by ChooseInk, the colour roles only by ApplyDisplayProfile.

// The adapter class chosen in the start-up menu: 0 until then, afterwards 1, 3 or 5.
extern const std::int16_t& AdapterClass;

// The drawing colour of every glyph and cell frame.
extern const std::int16_t& Ink;

// Colour roles of the board, set from the profile at every board set-up.
extern const std::int16_t& BoardFill;
extern const std::int16_t& GridColour;
extern const std::int16_t& CheckerColour;
extern const std::int16_t& FrameColour;

// The colours the program asks ChooseInk for; what each class makes of them is its profile's.
inline constexpr int kLabelInk = 8;   // the rank digits and file letters
inline constexpr int kPanelInk = 2;   // the piece panel, the empty entry boxes, revealed pieces
inline constexpr int kCountInk = 1;   // the attack counts
inline constexpr int kEntryInk = 10;  // the player's entries: highlight, entry boxes, pieces

// kFilled: the board area is filled, half its squares laid in CheckerColour, a grid in
// GridColour on top. kOutline: outline and grid as lines in CheckerColour on the background.
enum class BoardStyle : std::int16_t { kFilled, kOutline };

// What an adapter class means for the screen.
struct DisplayProfile {
  std::int16_t adapterClass;
  std::string_view menuKey;   // the start-up menu's key text that chooses the class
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

// The start-up menu's choice: when a profile's menu key is the whole key text, sets
// AdapterClass to its class and returns true; any other key text changes nothing.
bool ChooseAdapterClass(std::string_view key);

// The profile of AdapterClass, for ApplyDisplayProfile, ChooseInk and the board style: the one
// reader of AdapterClass besides the shell's test whether the menu has been answered. AdapterClass
// is 1, 3 or 5 whenever anything is drawn.
const DisplayProfile& ActiveProfile();

// Sets the graphics mode of AdapterClass (with the class-1 register write), the colour roles
// and the pen at the board origin.
void ApplyDisplayProfile();

// Sets Ink from the requested colour and AdapterClass.
void ChooseInk(int colour);

// Every value back to 0, as at program start, the pen included.
void ResetDisplayState();

}  // namespace tessal::display
