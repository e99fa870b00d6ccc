// The PDF and PNG writers on a full disk (/dev/full takes every write with ENOSPC), the widths
// the layout measures, and the PNG's text drawn as fontconfig's configuration has DejaVu Sans
// drawn.
#include <cairo.h>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "print/cairo_output.h"
#include "print/layout.h"
#include "print/sheet_fonts.h"

namespace tessal::print {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Each writer says what the system said, not only that a write failed.
TEST(PrintWriters, OnAFullDiskSayNoSpaceLeftOnDevice) {
  SheetRequest request;
  request.puzzles = {1, 2, 3, 4, 5};
  const Document document = LayOut(request, CairoTextWidth);
  const struct {
    const char* name;
    std::string (*write)(const Document&, std::FILE*);
  } writers[] = {{"PDF", WritePdf}, {"PNG", WritePng}};
  for (const auto& writer : writers) {
    SCOPED_TRACE(writer.name);
    const std::unique_ptr<std::FILE, FileCloser> full(std::fopen("/dev/full", "wb"));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(writer.write(document, full.get()), "No space left on device");
  }
  ReleaseFonts();
}

// The width of a text as the font file gives it: the sum of its glyphs' advances in font units,
// scaled to the size (cairo's simple text has no kerning).
double FontFileWidth(const std::string& file, const std::string& text, double size) {
  FT_Library library = nullptr;
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  EXPECT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0) << file;
  if (face == nullptr) return -1;
  double units = 0;
  for (unsigned char c : text) {
    EXPECT_LT(c, 0x80) << "ASCII only";
    EXPECT_EQ(FT_Load_Char(face, c, FT_LOAD_NO_SCALE), 0);
    units += static_cast<double>(face->glyph->advance.x);
  }
  const double width = units * size / face->units_per_EM;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return width;
}

// The layout measures texts at the widths the font defines, unrounded and the same at any size,
// whatever hinting draws them.
TEST(PrintWriters, TextWidthsAreTheFontsOwn) {
  const struct {
    const char* text;
    double size;
    bool bold;
  } cases[] = {{"Puzzle 00000 (medium)", 10, true},        {"Puzzle 00000 (medium)", 23.7, true},
               {"King g8, Queen a4, Bishop h3", 8, false}, {"Solutions", 16, true},
               {"Rules: five pieces, a King", 9, false},   {"e", 8.25, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size));
    const double expected = FontFileWidth(BuiltSheetFont(c.bold).built, c.text, c.size);
    EXPECT_NEAR(CairoTextWidth(c.text, c.size, c.bold), expected, 1e-3);
  }
  ReleaseFonts();
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

std::vector<unsigned char> Pixels(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const auto size = static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                    static_cast<std::size_t>(cairo_image_surface_get_height(surface));
  return {data, data + size};
}

// The PNG's texts, in both weights and at sizes from the smallest on a sheet up, have the
// pixels of the same texts drawn by cairo's own font selection, through fontconfig and the
// system's font configuration: on a page of 150 dots an inch, white on the grey ground.
TEST(PrintWriters, PngTextDrawnAsFontconfigDrawsIt) {
  Document document{595.276, 841.89, {}};
  Page& page = document.pages.emplace_back();
  const struct {
    double size;
    bool bold;
    const char* text;
  } texts[] = {{8, false, "a b c d e f g h 1 2 3 4 5 6 7 8"},
               {9, false, "Rules: five pieces, a King, a Queen, a Bishop, a Knight and a Rook"},
               {10, true, "Puzzle 35165 (expert)"},
               {13.3, false, "King g8, Queen a4, Bishop h3, Knight e5, Rook b1"},
               {24, true, "Puzzle 48000 (medium)"}};
  double baseline = 60;
  for (const auto& t : texts) {
    page.items.push_back(Text{40.5, baseline, t.size, t.bold, Anchor::kStart, t.text});
    baseline += 2 * t.size + 7.3;
  }
  char path[] = "/tmp/tessal-png-text-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "wb"));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(WritePng(document, file.get()), "");
  }
  const Surface written(cairo_image_surface_create_from_png(path));
  std::remove(path);
  ASSERT_EQ(cairo_surface_status(written.get()), CAIRO_STATUS_SUCCESS);

  const int width = cairo_image_surface_get_width(written.get());
  const int height = cairo_image_surface_get_height(written.get());
  EXPECT_EQ(width, 1241);  // A4 at 150 dots an inch
  const Surface drawn(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* cr = cairo_create(drawn.get());
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  cairo_scale(cr, 150.0 / 72, 150.0 / 72);
  cairo_rectangle(cr, 0, 0, document.width, document.height);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  baseline = 60;
  for (const auto& t : texts) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, t.size);
    cairo_move_to(cr, 40.5, baseline);
    cairo_show_text(cr, t.text);
    baseline += 2 * t.size + 7.3;
  }
  cairo_destroy(cr);

  ASSERT_EQ(cairo_image_surface_get_format(written.get()), CAIRO_FORMAT_RGB24);
  const std::vector<unsigned char> got = Pixels(written.get());
  const std::vector<unsigned char> want = Pixels(drawn.get());
  ASSERT_EQ(got.size(), want.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < got.size(); i += 4) {
    if (std::memcmp(&got[i], &want[i], 3) != 0) ++differing;
  }
  EXPECT_EQ(differing, 0u) << "pixels differ from fontconfig's drawing of the texts";
  ReleaseFonts();
}

}  // namespace
}  // namespace tessal::print
