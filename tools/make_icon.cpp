// Build step: draws the King's glyph as the game shows it and writes the program's icon PNGs.
//
//   make_icon OUTPUT_DIR SIZE...   writes OUTPUT_DIR/SIZExSIZE/tessal.png for each SIZE (16 up)
//
// The icon is the King as the game draws a placed piece, in the light green of the 256-colour
// palette, each of its 14x14 pixels a square of whole pixels, as large as the size allows, with a
// black outline half a glyph pixel thick (one pixel at least) on a transparent ground, so that
// the crown keeps its shape on light and dark desktops alike.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "display/glyphs.h"
#include "display/profile.h"
#include "platform/backend.h"
#include "platform/end.h"
#include "platform/headless_backend.h"
#include "platform/picture_png.h"
#include "platform/screen.h"

namespace {

using namespace tessal;

constexpr int kBlock = 16;

// The King drawn into the top left block of the framebuffer.
void DrawKing() {
  platform::HeadlessBackend nothing;
  const platform::ScopedBackend installed(nothing);
  display::ChooseAdapterClass("2");  // class 3, the 256-colour profile
  display::ApplyDisplayProfile();
  platform::FillBox(0, 0, kBlock - 1, kBlock - 1, 0);
  display::ChooseInk(display::kEntryInk);
  display::MovePen({1, 1});
  display::DrawPieceIcon(1);
}

constexpr int kGlyph = 14;  // the piece icons' width and height

// The glyph's pixel scale and outline width for an icon of this size: the largest scale whose
// outlined glyph fits.
struct Fit {
  int scale, outline;
};
Fit FitFor(int size) {
  Fit fit{1, 1};
  for (int scale = 1;; ++scale) {
    const int outline = (scale + 1) / 2;
    if (kGlyph * scale + 2 * outline > size) return fit;
    fit = {scale, outline};
  }
}

bool WriteIcon(const std::filesystem::path& path, int size) {
  const Fit fit = FitFor(size);
  const int origin = (size - kGlyph * fit.scale - 2 * fit.outline) / 2 + fit.outline;
  // Which icon pixels the glyph covers: the King was drawn with its top left corner at (1, 1).
  std::vector<bool> glyph(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int gx = x - origin;
      const int gy = y - origin;
      if (gx < 0 || gy < 0 || gx >= kGlyph * fit.scale || gy >= kGlyph * fit.scale) continue;
      glyph[y * size + x] = platform::PixelAt(1 + gx / fit.scale, 1 + gy / fit.scale) != 0;
    }
  }
  const auto covered = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < size && y < size && glyph[y * size + x];
  };
  const platform::Palette& palette = platform::CurrentPalette();
  const platform::Rgb ink = palette[display::kEntryInk];
  const platform::Rgb black = palette[0];
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      bool near = false;
      for (int dy = -fit.outline; dy <= fit.outline && !near; ++dy) {
        for (int dx = -fit.outline; dx <= fit.outline && !near; ++dx)
          near = covered(x + dx, y + dy);
      }
      if (!near) continue;
      const platform::Rgb c = covered(x, y) ? ink : black;
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  }
  return platform::WriteRgbaPng(path.string(), size, size, rgba).empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icon OUTPUT_DIR SIZE...\n");
    return 2;
  }
  try {
    DrawKing();
  } catch (const platform::ProgramEnd&) {
    std::fprintf(stderr, "make_icon: the 256-colour screen mode is not available\n");
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < kGlyph + 2) {
      std::fprintf(stderr, "make_icon: %s is smaller than %d\n", argv[i], kGlyph + 2);
      return 2;
    }
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / name;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !WriteIcon(dir / "tessal.png", size)) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", (dir / "tessal.png").c_str());
      return 1;
    }
  }
  return 0;
}
