// The sheet's two fonts, read from their files by FreeType and handed to cairo.
#include "print/sheet_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "print/document.h"

// The files the build found (src/print/CMakeLists.txt); empty when it found none.
#ifndef TESSAL_SANS_FONT
#define TESSAL_SANS_FONT ""
#endif
#ifndef TESSAL_SANS_BOLD_FONT
#define TESSAL_SANS_BOLD_FONT ""
#endif

namespace tessal::print {
namespace {

// The sheet's fonts, regular and bold.
FontFile sheetFonts[2] = {BuiltSheetFont(false), BuiltSheetFont(true)};

// Whether the face is the font: its family, its weight, upright.
bool IsTheFont(FT_Face face, const FontFile& font) {
  const bool bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  const bool italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  return face->family_name != nullptr && font.family == face->family_name && bold == font.bold &&
         !italic;
}

// The file's face when it holds the font, else null.
FT_Face OpenFace(FT_Library library, const std::string& path, const FontFile& font) {
  if (path.empty()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
  if (IsTheFont(face, font)) return face;
  FT_Done_Face(face);
  return nullptr;
}

// The file fontconfig matches to the font's family and weight (which may be another family's
// when it has none of that one); empty when it matches none. This reads fontconfig's whole
// configuration, which is why it is asked only when the built file is missing.
std::string AskFontconfig(const FontFile& font) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  std::string path;
  if (FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

// The font's face: from the built file, else from the one fontconfig has; null when neither
// holds it.
FT_Face OpenFont(FT_Library library, const FontFile& font, std::string* path = nullptr) {
  FT_Face face = OpenFace(library, font.built, font);
  std::string from = font.built;
  if (face == nullptr) {
    from = AskFontconfig(font);
    face = OpenFace(library, from, font);
  }
  if (face != nullptr && path != nullptr) *path = from;
  return face;
}

struct SheetFonts {
  bool opened = false;
  FT_Library library = nullptr;
  cairo_font_face_t* faces[2] = {nullptr, nullptr};  // regular, bold
  std::string problem;
};

SheetFonts& Fonts() {
  static SheetFonts fonts;
  return fonts;
}

void DoneFace(void* face) {
  FT_Done_Face(static_cast<FT_Face>(face));
}

// A cairo face of the FreeType face, which it closes when cairo lets go of it; null on failure
// (and the face closed).
cairo_font_face_t* CairoFace(FT_Face face) {
  static const cairo_user_data_key_t kFaceKey{};
  // The face's own glyphs and hinting; how a glyph is hinted and smoothed is the drawing's font
  // options (cairo_output.cpp).
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_DEFAULT);
  if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS ||
      cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, DoneFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    return nullptr;
  }
  return cairoFace;
}

std::string Missing(const FontFile& font) {
  return "the sheet's font " + font.family + (font.bold ? " Bold" : "") +
         " is not installed (Debian package fonts-dejavu-core)";
}

SheetFonts& OpenedFonts() {
  SheetFonts& fonts = Fonts();
  if (fonts.opened) return fonts;
  fonts.opened = true;
  if (FT_Init_FreeType(&fonts.library) != 0) {
    fonts.library = nullptr;
    fonts.problem = "FreeType did not start";
    return fonts;
  }
  for (const bool bold : {false, true}) {
    const FontFile& font = sheetFonts[bold ? 1 : 0];
    FT_Face face = OpenFont(fonts.library, font);
    cairo_font_face_t* cairoFace = face != nullptr ? CairoFace(face) : nullptr;
    if (cairoFace == nullptr && fonts.problem.empty()) fonts.problem = Missing(font);
    fonts.faces[bold ? 1 : 0] = cairoFace;
  }
  return fonts;
}

}  // namespace

FontFile BuiltSheetFont(bool bold) {
  return bold ? FontFile{TESSAL_SANS_BOLD_FONT, kFontFamily, true}
              : FontFile{TESSAL_SANS_FONT, kFontFamily, false};
}

std::string LocateFont(const FontFile& font) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return {};
  std::string path;
  if (FT_Face face = OpenFont(library, font, &path); face != nullptr) FT_Done_Face(face);
  FT_Done_FreeType(library);
  return path;
}

void SetSheetFonts(const FontFile& regular, const FontFile& bold) {
  ReleaseSheetFonts();
  sheetFonts[0] = regular;
  sheetFonts[1] = bold;
}

cairo_font_face_t* SheetFontFace(bool bold) {
  return OpenedFonts().faces[bold ? 1 : 0];
}

std::string SheetFontProblem() {
  return OpenedFonts().problem;
}

void ReleaseSheetFonts() {
  SheetFonts& fonts = Fonts();
  for (cairo_font_face_t*& face : fonts.faces) {
    if (face != nullptr) cairo_font_face_destroy(face);
    face = nullptr;
  }
  // cairo's caches hold the last scaled fonts and through them the faces; emptied, every face
  // is closed, and FreeType can go.
  cairo_debug_reset_static_data();
  if (fonts.library != nullptr) FT_Done_FreeType(fonts.library);
  FcFini();
  fonts = SheetFonts{};
}

}  // namespace tessal::print
