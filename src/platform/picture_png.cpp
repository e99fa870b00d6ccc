// Writes the picture as a PNG in the colours of its palette.
#include "platform/picture_png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/complete_file.h"
#include "platform/overlay.h"

namespace tessal::platform {
namespace {

// libpng's errors end the write (WriteRows reports them in its one line); warnings say nothing.
[[noreturn]] void StopOnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

// Writes 8-bit rows of `channels` bytes a pixel (3: RGB, 4: RGBA) into the file.
std::string WriteRows(std::FILE* file, int width, int height, int channels,
                      const std::vector<std::uint8_t>& data) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnError, IgnoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) {
    rows[y] = const_cast<png_bytep>(&data[static_cast<std::size_t>(y) * width * channels]);
  }
  errno = 0;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return errno != 0 ? std::strerror(errno) : "the PNG could not be written";
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The game's pictures are long runs of few colours, which deflate's fastest level packs well as
  // they are: the row filters and a thorough search would cost more than the rest of a headless
  // run and save little.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return {};
}

std::string WriteRows(const std::string& path, int width, int height, int channels,
                      const std::vector<std::uint8_t>& data) {
  return WriteCompleteFile(
      path, [&](std::FILE* file) { return WriteRows(file, width, height, channels, data); });
}

}  // namespace

std::string WriteRgbPng(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& rgb) {
  return WriteRows(path, width, height, 3, rgb);
}

std::string WriteRgbaPng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba) {
  return WriteRows(path, width, height, 4, rgba);
}

std::string WritePng(const std::string& path, const Pixels& pixels, const Palette& palette) {
  std::vector<std::uint8_t> rgb(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb c = palette[pixels[i]];
    rgb[i * 3] = c.r;
    rgb[i * 3 + 1] = c.g;
    rgb[i * 3 + 2] = c.b;
  }
  return WriteRgbPng(path, kScreenWidth, kScreenHeight, rgb);
}

std::string WriteScreenPng(const std::string& path) {
  return WritePng(path, ShownPixels(), CurrentPalette());
}

}  // namespace tessal::platform
