// The PDF and PNG writers: the document drawn with cairo, its text in a real font.
#include "print/cairo_output.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

#include "print/layout.h"
#include "print/sheet_fonts.h"

namespace tessal::print {
namespace {

// Where cairo's output goes, and the system's reason when a write failed: cairo's own status
// says only that one did.
struct Sink {
  std::FILE* file;
  int error = 0;
};

// Cairo calls this for each piece of output, with the Sink as closure. A short write counts as a
// failure, and the status returned here puts the surface or the PNG call into error, where Problem
// picks it up.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  if (std::fwrite(data, 1, length, sink->file) == length) return CAIRO_STATUS_SUCCESS;
  // Only the first failure's reason is kept, as later ones may merely follow from it. EIO stands
  // in when errno is 0, so that a failed write never leaves error at 0.
  if (sink->error == 0) sink->error = errno != 0 ? errno : EIO;
  return CAIRO_STATUS_WRITE_ERROR;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// How the text is drawn: widths as the font defines them, the same for measuring, PDF and PNG
// (hinting moves a glyph's outline, never these widths). The PNG's glyphs are hinted slightly, as
// Debian's fontconfig configuration has fonts drawn; a PDF keeps its own (no hinting); text only
// measured is not hinted, which spares FreeType the hinter's work.
void SetFontOptions(cairo_t* cr, cairo_hint_style_t hinting) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, hinting);
  cairo_set_font_options(cr, options);
  // The context has taken its own copy of the options, so this one can go.
  cairo_font_options_destroy(options);
}

void SelectFont(cairo_t* cr, double size, bool bold) {
  cairo_set_font_face(cr, SheetFontFace(bold));
  cairo_set_font_size(cr, size);
}

struct Painter {
  cairo_t* cr;

  void operator()(const Box& box) const {
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    if (box.grey >= 0) {
      cairo_set_source_rgb(cr, box.grey, box.grey, box.grey);
      if (box.lineWidth > 0) {
        // The fill keeps the path here because the outline below strokes the same rectangle; a
        // plain fill would use it up.
        cairo_fill_preserve(cr);
      } else {
        cairo_fill(cr);
      }
    }
    if (box.lineWidth > 0) {
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, box.lineWidth);
      cairo_stroke(cr);
    }
    // A box with neither fill nor outline would leave its rectangle in the path, to be painted
    // with the next item.
    cairo_new_path(cr);
  }

  void operator()(const Text& text) const {
    SelectFont(cr, text.size, text.bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.utf8.c_str(), &extents);
    double x = text.x;
    // The shift uses the advance width, not the inked width: with an advance of 40,
    // middle-anchored text at x 100 starts at 80.
    if (text.anchor == Anchor::kMiddle) x -= extents.x_advance / 2;
    if (text.anchor == Anchor::kEnd) x -= extents.x_advance;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x, text.y);
    cairo_show_text(cr, text.utf8.c_str());
    cairo_new_path(cr);
  }

  void operator()(const PieceIcon& icon) const {
    const double cell = icon.size / 14;
    for (const Cell& c : IconCells(icon.piece)) {
      // Corners are inclusive, hence the + 1: at size 28 a cell is 2 points, and columns 3 to 5
      // are 6 points wide. The rectangles gather in one path, filled once after the loop.
      cairo_rectangle(cr, icon.x + c.x1 * cell, icon.y + c.y1 * cell, (c.x2 - c.x1 + 1) * cell,
                      (c.y2 - c.y1 + 1) * cell);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
  }
};

void PaintPage(cairo_t* cr, const Page& page) {
  // Items are painted in list order, later ones over earlier ones, so a board's squares have to
  // come before its digits and pieces.
  for (const Item& item : page.items) std::visit(Painter{cr}, item);
}

std::string Problem(cairo_status_t status, const Sink& sink) {
  if (status == CAIRO_STATUS_SUCCESS) return {};
  if (sink.error != 0) return std::strerror(sink.error);
  return std::string("cairo: ") + cairo_status_to_string(status);
}

}  // namespace

int PngWidth(const Document& document) {
  // Rounding up keeps the last partial pixel: 612 points make exactly 1275 pixels, while A4's
  // 595.28 points make 1240.2 and so 1241.
  return static_cast<int>(std::ceil(document.width * kPngDotsPerInch / 72));
}

int PngHeight(const Document& document) {
  return static_cast<int>(std::ceil(StackedHeight(document) * kPngDotsPerInch / 72));
}

std::string WritePdf(const Document& document, std::FILE* file) {
  if (std::string missing = SheetFontProblem(); !missing.empty()) return missing;
  // The sink is declared before the surface and so outlives it; cairo may still write through it
  // until the surface is finished.
  Sink sink{file};
  Surface surface(
      cairo_pdf_surface_create_for_stream(WriteToFile, &sink, document.width, document.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, "Tessal puzzles");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "tessal print");
  Context cr(cairo_create(surface.get()));
  SetFontOptions(cr.get(), CAIRO_HINT_STYLE_DEFAULT);
  for (const Page& page : document.pages) {
    PaintPage(cr.get(), page);
    // Ends this page and starts the next on an empty one; without it all pages would be drawn on
    // top of each other.
    cairo_show_page(cr.get());
  }
  cr.reset();
  // Finishing writes out what remains of the PDF, so the status is read only afterwards; read
  // earlier, it would miss a failure in those last writes.
  cairo_surface_finish(surface.get());
  return Problem(cairo_surface_status(surface.get()), sink);
}

std::string WritePng(const Document& document, std::FILE* file) {
  if (std::string missing = SheetFontProblem(); !missing.empty()) return missing;
  const int width = PngWidth(document);
  const int height = PngHeight(document);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  Sink sink{file};
  // Cairo returns a surface in an error state rather than null, for instance when the height is
  // beyond its limit, so the status is checked before drawing.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return Problem(cairo_surface_status(surface.get()), sink);
  }
  Context cr(cairo_create(surface.get()));
  SetFontOptions(cr.get(), CAIRO_HINT_STYLE_SLIGHT);
  cairo_set_source_rgb(cr.get(), 0.5, 0.5, 0.5);
  // The grey covers the whole picture first; the white pages then leave it showing only in the
  // gaps between them.
  cairo_paint(cr.get());
  // From here on coordinates are in points, as in the PDF, and Painter serves both writers
  // unchanged.
  cairo_scale(cr.get(), kPngDotsPerInch / 72, kPngDotsPerInch / 72);
  double top = 0;
  for (const Page& page : document.pages) {
    cairo_save(cr.get());
    // The offset counts from the picture's top, so each page's shift is undone by the restore
    // below. With pages 792 points high, the second starts at 804.
    cairo_translate(cr.get(), 0, top);
    cairo_rectangle(cr.get(), 0, 0, document.width, document.height);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_fill(cr.get());
    PaintPage(cr.get(), page);
    cairo_restore(cr.get());
    top += document.height + kPageGap;
  }
  cr.reset();
  cairo_surface_flush(surface.get());
  return Problem(cairo_surface_write_to_png_stream(surface.get(), WriteToFile, &sink), sink);
}

double CairoTextWidth(const std::string& utf8, double size, bool bold) {
  if (SheetFontFace(bold) == nullptr) return 0;
  // Nothing is drawn on this one-pixel surface; cairo needs some target before it can measure
  // text.
  const Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  const Context cr(cairo_create(scratch.get()));
  SetFontOptions(cr.get(), CAIRO_HINT_STYLE_NONE);
  SelectFont(cr.get(), size, bold);
  cairo_text_extents_t extents;
  cairo_text_extents(cr.get(), utf8.c_str(), &extents);
  return extents.x_advance;
}

void ReleaseFonts() {
  ReleaseSheetFonts();
}

}  // namespace tessal::print
