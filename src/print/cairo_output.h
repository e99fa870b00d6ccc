// The PDF and PNG writers: the document drawn with cairo, its text in a real font.
#pragma once

#include <cstdio>
#include <string>

#include "print/document.h"

namespace tessal::print {

// The PNG's resolution.
inline constexpr double kPngDotsPerInch = 150;
// The tallest PNG cairo can make, in pixels.
inline constexpr int kMaxPngHeight = 32767;

// The PNG's size in pixels for the document.
int PngWidth(const Document& document);
int PngHeight(const Document& document);

// Write the document to the open file; empty on success, else why not (the sheet's font
// missing, say).
std::string WritePdf(const Document& document, std::FILE* file);
std::string WritePng(const Document& document, std::FILE* file);

// The advance width of a text in the sheet's font, as cairo lays it out.
double CairoTextWidth(const std::string& utf8, double size, bool bold);

// Gives back what cairo and the sheet's fonts keep for the whole process, once a sheet is
// written.
void ReleaseFonts();

}  // namespace tessal::print
