// Build step: draws the King's glyph as the game shows it and writes the program's icon PNGs.
//
//   make_icon OUTPUT_DIR SIZE...   writes OUTPUT_DIR/SIZExSIZE/tessal.png for each SIZE
//
// The icon is the 16x16 block of a panel cell: the King in the highlight ink of the 256-colour
// profile on black, one pixel inside on every side; larger sizes repeat each pixel.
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

bool WriteIcon(const std::filesystem::path& path, int size) {
  const platform::Palette& palette = platform::CurrentPalette();
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const platform::Rgb c = palette[platform::PixelAt(x * kBlock / size, y * kBlock / size)];
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * size + x) * 3];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  }
  return platform::WriteRgbPng(path.string(), size, size, rgb).empty();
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
    if (size < kBlock || size % kBlock != 0) {
      std::fprintf(stderr, "make_icon: %s is not a multiple of %d\n", argv[i], kBlock);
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
