// Printed puzzle sheets: lays the sheet out and writes it, complete or not at all.
#include "print/sheet.h"

#include <cairo.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "model/puzzle_number.h"
#include "print/cairo_output.h"
#include "print/layout.h"
#include "print/svg_output.h"

namespace tessal::print {
namespace {

using FileWriter = std::function<std::string(std::FILE*)>;

// Writes through `write` into a new file beside `path`, then renames it to `path`: the file
// appears complete or not at all. The new file gets the permissions of any newly made file.
std::string WriteComplete(const std::string& path, const FileWriter& write) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);

  std::FILE* file = fdopen(fd, "wb");
  std::string problem;
  if (file == nullptr) {
    problem = std::strerror(errno);
    close(fd);
  } else {
    problem = write(file);
    if (problem.empty() && (std::fflush(file) != 0 || fsync(fileno(file)) != 0)) {
      problem = std::strerror(errno);
    }
    if (std::fclose(file) != 0 && problem.empty()) problem = std::strerror(errno);
  }
  if (problem.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) {
    problem = std::strerror(errno);
  }
  if (!problem.empty()) {
    unlink(temporary.c_str());
    return "cannot write " + path + ": " + problem;
  }
  return {};
}

std::string Check(const SheetRequest& request) {
  if (request.puzzles.empty()) return "no puzzles to print";
  for (int puzzle : request.puzzles) {
    if (!model::IsPuzzleNumber(puzzle)) {
      return "there is no puzzle " + std::to_string(puzzle) + " (1 to 48000)";
    }
  }
  const auto& choices = kPerPageChoices;
  if (std::find(std::begin(choices), std::end(choices), request.perPage) == std::end(choices)) {
    return "a page holds 1, 2, 4 or 6 puzzles, not " + std::to_string(request.perPage);
  }
  return {};
}

// What fontconfig and cairo keep for the whole process, given back once the sheet is written.
void ReleaseFonts() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace

std::string WriteSheets(const SheetRequest& request) {
  std::string problem = Check(request);
  if (!problem.empty()) return problem;
  const Document document = LayOut(request, CairoTextWidth);
  switch (request.format) {
    case Format::kPdf:
      problem =
          WriteComplete(request.path, [&](std::FILE* file) { return WritePdf(document, file); });
      break;
    case Format::kPng:
      if (PngHeight(document) > kMaxPngHeight) {
        problem = "the " + std::to_string(document.pages.size()) +
                  " pages are too many for one PNG picture; print fewer puzzles or write a PDF";
        break;
      }
      problem =
          WriteComplete(request.path, [&](std::FILE* file) { return WritePng(document, file); });
      break;
    case Format::kSvg: {
      const std::string svg = SvgOf(document);
      problem = WriteComplete(request.path, [&](std::FILE* file) {
        return std::fwrite(svg.data(), 1, svg.size(), file) == svg.size()
                   ? std::string()
                   : std::string(std::strerror(errno));
      });
      break;
    }
  }
  ReleaseFonts();
  return problem;
}

}  // namespace tessal::print
