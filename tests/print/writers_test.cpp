// The PDF and PNG writers on a full disk: /dev/full takes every write with ENOSPC.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "print/cairo_output.h"
#include "print/layout.h"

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

}  // namespace
}  // namespace tessal::print
