// The sheet's fonts: read from the files the build found, through fontconfig when those are gone,
// and a sheet whose font is missing written nowhere, with one line that says which.
#include "print/sheet_fonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "print/cairo_output.h"
#include "print/sheet.h"

namespace tessal::print {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SheetFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tessal-fonts-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    SetSheetFonts(BuiltSheetFont(false), BuiltSheetFont(true));
    ReleaseFonts();
    fs::remove_all(dir);
  }
  SheetOutcome Write(const std::string& name) {
    SheetRequest request;
    request.puzzles = {1, 35165};
    request.format = name.ends_with(".png")   ? Format::kPng
                     : name.ends_with(".svg") ? Format::kSvg
                                              : Format::kPdf;
    request.path = (dir / name).string();
    return WriteSheets(request);
  }
  fs::path dir;
};

// A file where the build found the font is used as it is; a file that is missing, not a font,
// or another weight gives way to the one fontconfig has; a family nobody has is found nowhere.
TEST_F(SheetFontsTest, FromTheBuiltFileElseFromFontconfig) {
  const std::string regular = BuiltSheetFont(false).built;
  const std::string bold = BuiltSheetFont(true).built;
  ASSERT_TRUE(fs::is_regular_file(regular)) << "the build found no DejaVu Sans: " << regular;
  ASSERT_TRUE(fs::is_regular_file(bold)) << "the build found no DejaVu Sans Bold: " << bold;
  fs::copy_file(regular, dir / "copy.ttf");
  fs::copy_file(bold, dir / "bold-copy.ttf");
  std::ofstream(dir / "words.ttf") << "not a font\n";

  const fs::path gone = dir / "gone.ttf";
  const struct {
    const char* what;
    FontFile font;
    fs::path found;  // the test's own copy, the name of the file fontconfig has, or none
  } cases[] = {
      {"the built file", {(dir / "copy.ttf").string(), "DejaVu Sans", false}, dir / "copy.ttf"},
      {"the built bold file",
       {(dir / "bold-copy.ttf").string(), "DejaVu Sans", true},
       dir / "bold-copy.ttf"},
      {"a missing file", {gone.string(), "DejaVu Sans", false}, "DejaVuSans.ttf"},
      {"a missing bold file", {gone.string(), "DejaVu Sans", true}, "DejaVuSans-Bold.ttf"},
      {"no file found by the build", {"", "DejaVu Sans", false}, "DejaVuSans.ttf"},
      {"a file that is no font",
       {(dir / "words.ttf").string(), "DejaVu Sans", false},
       "DejaVuSans.ttf"},
      {"the bold file for the regular",
       {(dir / "bold-copy.ttf").string(), "DejaVu Sans", false},
       "DejaVuSans.ttf"},
      {"the regular file for the bold",
       {(dir / "copy.ttf").string(), "DejaVu Sans", true},
       "DejaVuSans-Bold.ttf"},
      {"a family nobody has", {gone.string(), "Tessal Missing Sans", false}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path found = LocateFont(c.font);
    if (c.found.is_absolute()) {
      EXPECT_EQ(found, c.found);
    } else {
      EXPECT_EQ(found.filename(), c.found) << found;
      EXPECT_NE(found.parent_path(), dir) << found;
    }
  }
}

// Without its font a sheet is not written, in any format, and the one line says which font.
TEST_F(SheetFontsTest, AMissingFontFailsWithOneLineAndWritesNothing) {
  const struct {
    const char* what;
    FontFile regular, bold;
    const char* problem;
  } cases[] = {
      {"both missing",
       {(dir / "gone.ttf").string(), "Tessal Missing Sans", false},
       {(dir / "gone-bold.ttf").string(), "Tessal Missing Sans", true},
       "the sheet's font Tessal Missing Sans is not installed (Debian package fonts-dejavu-core)"},
      {"the bold one missing",
       BuiltSheetFont(false),
       {"", "Tessal Missing Sans", true},
       "the sheet's font Tessal Missing Sans Bold is not installed (Debian package "
       "fonts-dejavu-core)"},
  };
  for (const auto& c : cases) {
    SetSheetFonts(c.regular, c.bold);
    for (const char* name : {"sheet.pdf", "sheet.png", "sheet.svg"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + name);
      const SheetOutcome outcome = Write(name);
      EXPECT_EQ(outcome.kind, SheetOutcome::Kind::kFailed);
      EXPECT_EQ(outcome.problem, c.problem);
      EXPECT_TRUE(fs::is_empty(dir)) << "something was written";
    }
  }
}

// The fonts fontconfig finds draw the same picture as those the build found.
TEST_F(SheetFontsTest, FontsFromFontconfigDrawTheSameSheet) {
  ASSERT_EQ(Write("built.png").kind, SheetOutcome::Kind::kWritten);
  SetSheetFonts({(dir / "gone.ttf").string(), "DejaVu Sans", false},
                {(dir / "gone-bold.ttf").string(), "DejaVu Sans", true});
  ASSERT_EQ(Write("asked.png").kind, SheetOutcome::Kind::kWritten);
  const std::string built = ReadAll(dir / "built.png");
  EXPECT_GT(built.size(), 10000u);
  EXPECT_TRUE(built == ReadAll(dir / "asked.png")) << "the pictures differ";
}

}  // namespace
}  // namespace tessal::print
