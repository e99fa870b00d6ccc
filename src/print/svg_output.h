// The SVG writer: the document as SVG written directly, its text as <text> elements.
#pragma once

#include <string>

#include "print/document.h"

namespace tessal::print {

// The whole document as one SVG picture, the pages one under another with a grey band between
// them (the same band as the PNG's), sized in points.
std::string SvgOf(const Document& document);

}  // namespace tessal::print
