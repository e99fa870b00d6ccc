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
  bool solutions = true;  // false: the puzzles only, for a sheet to hand to someone else
  std::string path;       // the file to write
};

// What became of a sheet.
struct SheetOutcome {
  enum class Kind {
    kWritten,  // the file is in place
    kRefused,  // the request makes no sheet (no puzzles, too many pages...): nothing was written
    kFailed,   // writing the file failed (a full disk, say): nothing was left
  };
  Kind kind = Kind::kWritten;
  std::string problem;  // unless written, one line saying why
};

// Writes the sheets: the puzzle pages, then (unless left out) the solutions. PDF has one page per
// sheet; SVG and PNG are one picture with the pages one under another. The file appears only when
// complete (written beside it under another name, then renamed); on failure, or when the program is
// stopped by a signal meanwhile, nothing is left and an existing file keeps its content.
SheetOutcome WriteSheets(const SheetRequest& request);

}  // namespace tessal::print
