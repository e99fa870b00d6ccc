// The sheet's two fonts, DejaVu Sans and DejaVu Sans Bold, read from their files by FreeType and
// handed to cairo. The build finds the files; fontconfig is asked for them only when they are no
// longer there, so that a sheet does not wait for fontconfig to read its whole configuration.
#pragma once

#include <cairo.h>

#include <string>

namespace tessal::print {

// One of the sheet's fonts: the file the build found for it (may be empty), and the family and
// weight it must have, which is also what fontconfig is asked for when that file is missing.
struct FontFile {
  std::string built;
  std::string family;
  bool bold = false;
};

// The file of the font: `built` when FreeType reads it as that family and weight, else the file
// fontconfig has for them; empty when neither has that font.
std::string LocateFont(const FontFile& font);

// The build's font of the sheet's text in its regular or bold weight.
FontFile BuiltSheetFont(bool bold);

// The fonts a sheet is set in from now on, in place of the build's DejaVu Sans and DejaVu Sans
// Bold (for tests of a missing font); the faces open again on next use.
void SetSheetFonts(const FontFile& regular, const FontFile& bold);

// The cairo face of the sheet's text in its regular or bold weight, opened on first use; null
// when the font is missing, and then SheetFontProblem says which.
cairo_font_face_t* SheetFontFace(bool bold);

// Empty when both of the sheet's fonts are at hand, else one line saying what is missing.
std::string SheetFontProblem();

// Lets go of the faces, FreeType and, when it was asked, fontconfig. The next sheet opens them
// again.
void ReleaseSheetFonts();

}  // namespace tessal::print
