// Printed puzzle sheets: what `tessal print` writes, and the one call that writes it.
#pragma once

#include <string>
#include <vector>

namespace tessal::print {

enum class Format { kPdf, kSvg, kPng };
enum class Paper { kA4, kLetter };

// The puzzles per page a sheet can have.
inline constexpr int kPerPageChoices[] = {1, 2, 4, 6};

struct SheetRequest {
  std::vector<int> puzzles;  // puzzle numbers (model/puzzle_number.h), in the order printed
  int perPage = 4;           // one of kPerPageChoices
  Paper paper = Paper::kA4;
  Format format = Format::kPdf;
  std::string path;  // the file to write
};

// Writes the sheets: the puzzle pages, then the solutions. PDF has one page per sheet; SVG and
// PNG are one picture with the pages one under another. The file appears only when complete
// (written beside it under another name, then renamed); on failure nothing is left and an
// existing file keeps its content. Returns an empty text on success, else one line saying why.
std::string WriteSheets(const SheetRequest& request);

}  // namespace tessal::print
