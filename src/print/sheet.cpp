// Printed puzzle sheets: lays the sheet out and writes it, complete or not at all.
#include "print/sheet.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/puzzle_number.h"
#include "platform/complete_file.h"
#include "print/cairo_output.h"
#include "print/layout.h"
#include "print/sheet_fonts.h"
#include "print/svg_output.h"

namespace tessal::print {
namespace {

// Returns the first problem it meets as a line for the user, or an empty string when the request
// can be laid out. The puzzles are checked before the page size, so a request wrong in both ways
// reports the puzzle.
std::string Check(const SheetRequest& request) {
  if (request.puzzles.empty()) return "no puzzles to print";
  for (int puzzle : request.puzzles) {
    if (!model::IsPuzzleNumber(puzzle)) {
      return "there is no puzzle " + std::to_string(puzzle) + " (1 to 48000)";
    }
  }
  const auto& choices = kPerPageChoices;
  if (std::find(std::begin(choices), std::end(choices), request.perPage) == std::end(choices)) {
    std::string listed;
    // The separator depends on the position: none before the first, " or " before the last, ", "
    // between, so 1, 2, 4, 6 becomes "1, 2, 4 or 6".
    for (std::size_t i = 0; i < std::size(choices); ++i) {
      listed += (i == 0                        ? ""
                 : i + 1 == std::size(choices) ? " or "
                                               : ", ") +
                std::to_string(choices[i]);
    }
    return "a page holds " + listed + " puzzles, not " + std::to_string(request.perPage);
  }
  return {};
}

}  // namespace

SheetOutcome WriteSheets(const SheetRequest& request) {
  const std::string refused = Check(request);
  if (!refused.empty()) return {SheetOutcome::Kind::kRefused, refused};
  // Every format's layout measures its text in the font.
  if (std::string missing = SheetFontProblem(); !missing.empty()) {
    // Asking for the problem opens the fonts even when one is missing, so this early return has to
    // release them too.
    ReleaseFonts();
    return {SheetOutcome::Kind::kFailed, missing};
  }
  const Document document = LayOut(request, CairoTextWidth);
  platform::ContentWriter write;
  switch (request.format) {
    case Format::kPdf:
      write = [&](std::FILE* file) { return WritePdf(document, file); };
      break;
    case Format::kPng:
      // Checked before the output file is begun, so a refusal here writes nothing.
      if (PngHeight(document) > kMaxPngHeight) {
        ReleaseFonts();
        return {SheetOutcome::Kind::kRefused,
                "the " + std::to_string(document.pages.size()) +
                    " pages are too many for one PNG picture; print fewer puzzles or write a PDF"};
      }
      write = [&](std::FILE* file) { return WritePng(document, file); };
      break;
    case Format::kSvg:
      // The SVG text is built once, here, and kept inside the writer, which then only copies
      // bytes. An empty string from a writer means success.
      write = [svg = SvgOf(document)](std::FILE* file) {
        return std::fwrite(svg.data(), 1, svg.size(), file) == svg.size()
                   ? std::string()
                   : std::string(std::strerror(errno));
      };
      break;
  }
  // The writer runs inside this call and may refer to `document`, so both it and the fonts have to
  // last until the call returns.
  const std::string problem = platform::WriteCompleteFile(request.path, write);
  ReleaseFonts();
  if (problem.empty()) return {};
  return {SheetOutcome::Kind::kFailed, problem};
}

}  // namespace tessal::print
