// What the port draws over the game's picture, composed at presentation.
#include "platform/overlay.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "platform/internal/font.h"
#include "platform/screen.h"

namespace tessal::platform {
namespace {

constexpr std::size_t kNoPage = ~std::size_t{0};

struct OverlayState {
  MarksPainter painter = nullptr;
  std::optional<Panel> panel;
  std::size_t page = 0;
  // The panel's page that pagePicture holds (kNoPage: none).
  std::size_t drawnPage = kNoPage;
  std::uint64_t changes = 0;
  // Whether the marks or a page cover part of the framebuffer, so that `shownPicture` is shown.
  bool covered = false;
  std::uint64_t composedVersion = ~std::uint64_t{0};
};

OverlayState overlay;
// The pictures of the marks and of the panel's page shown, and the framebuffer with them over it
// while they cover part of it. Kept apart from `overlay`, whose first values are not all zeros and
// so are stored in the program's file: these start as zeros, which the file need not hold, and
// take memory only once drawn into.
OverlayPicture marksPicture;
OverlayPicture pagePicture;
Pixels shownPicture;

bool Inside(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// Draws the marks and the panel's page (a page once, when it comes to be shown) and, where they
// cover anything, puts them over a copy of the framebuffer.
void Compose() {
  marksPicture.Clear();
  if (overlay.painter != nullptr) overlay.painter(marksPicture);
  const bool page = overlay.panel && overlay.page < overlay.panel->pages.size();
  if (page && overlay.drawnPage != overlay.page) {
    pagePicture.Clear();
    overlay.panel->pages[overlay.page](pagePicture);
    overlay.drawnPage = overlay.page;
  }
  overlay.covered = !marksPicture.Blank() || (page && !pagePicture.Blank());
  if (!overlay.covered) return;
  shownPicture = ScreenPixels();
  marksPicture.Over(shownPicture);
  if (page) pagePicture.Over(shownPicture);
}

}  // namespace

void OverlayPicture::Clear() {
  if (!anyDrawn_) return;
  pixels_.fill(0);
  drawn_.fill(0);
  anyDrawn_ = false;
}

void OverlayPicture::SetPoint(int x, int y, int colour) {
  if (Inside(x, y)) Put(Index(x, y), colour);
}

void OverlayPicture::MarkDrawn(std::size_t first, std::size_t last) {
  anyDrawn_ = true;
  // The words the run lies in, each marked from the run's first bit in it to its last.
  for (std::size_t w = first / kWordBits; w <= last / kWordBits; ++w) {
    const std::size_t low = std::max(first, w * kWordBits) - w * kWordBits;
    const std::size_t high = std::min(last, w * kWordBits + kWordBits - 1) - w * kWordBits;
    drawn_[w] |= (~DrawnWord{0} >> (kWordBits - 1 - high)) & (~DrawnWord{0} << low);
  }
}

void OverlayPicture::PutRun(std::size_t first, std::size_t last, int colour) {
  std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(first),
            pixels_.begin() + static_cast<std::ptrdiff_t>(last) + 1,
            static_cast<std::uint8_t>(colour));
  MarkDrawn(first, last);
}

void OverlayPicture::DrawLine(int x1, int y1, int x2, int y2, int colour) {
  if (y1 == y2) {  // a row: the part inside the picture at once
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
    if (y1 >= 0 && y1 < kScreenHeight && left <= right)
      PutRun(Index(left, y1), Index(right, y1), colour);
    return;
  }
  const int dx = (x2 > x1) - (x2 < x1);
  const int dy = (y2 > y1) - (y2 < y1);
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int i = 0; i <= steps; ++i) SetPoint(x1 + i * dx, y1 + i * dy, colour);
}

void OverlayPicture::DrawBox(int x1, int y1, int x2, int y2, int colour) {
  DrawLine(x1, y1, x2, y1, colour);
  DrawLine(x1, y2, x2, y2, colour);
  DrawLine(x1, y1, x1, y2, colour);
  DrawLine(x2, y1, x2, y2, colour);
}

void OverlayPicture::FillBox(int x1, int y1, int x2, int y2, int colour) {
  // The part inside the picture, a row at a time; rows of the whole width at once.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  if (left > right || top > bottom) return;
  if (left == 0 && right == kScreenWidth - 1) {
    PutRun(Index(0, top), Index(right, bottom), colour);
    return;
  }
  for (int y = top; y <= bottom; ++y) PutRun(Index(left, y), Index(right, y), colour);
}

void OverlayPicture::DrawText(int left, int top, std::string_view text, int ink) {
  if (top < 0 || top + kCellSize > kScreenHeight) return;
  // The characters whose cells lie wholly inside the picture, first..end: one run of them.
  auto cellLeft = [&](std::size_t i) { return left + static_cast<int>(i) * kCellSize; };
  std::size_t first = 0;
  while (first < text.size() && cellLeft(first) < 0) ++first;
  std::size_t end = first;
  while (end < text.size() && cellLeft(end) + kCellSize <= kScreenWidth) ++end;
  if (first == end) return;
  for (std::size_t i = first; i < end; ++i) {
    DrawCharacter(pixels_, cellLeft(i), top, static_cast<std::uint8_t>(text[i]),
                  static_cast<std::uint8_t>(ink));
  }
  for (int r = 0; r < kCellSize; ++r) {
    MarkDrawn(Index(cellLeft(first), top + r), Index(cellLeft(end) - 1, top + r));
  }
}

void OverlayPicture::Over(Pixels& under) const {
  if (!anyDrawn_) return;
  for (std::size_t w = 0; w < drawn_.size();) {
    const DrawnWord word = drawn_[w];
    const std::size_t first = w * kWordBits;
    if (word == ~DrawnWord{0}) {
      // A run of words all drawn, copied at once.
      std::size_t end = w + 1;
      while (end < drawn_.size() && drawn_[end] == ~DrawnWord{0}) ++end;
      std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(first), (end - w) * kWordBits,
                  under.begin() + static_cast<std::ptrdiff_t>(first));
      w = end;
      continue;
    }
    for (DrawnWord bits = word; bits != 0; bits &= bits - 1) {  // the pixels drawn, if any
      const std::size_t i = first + static_cast<std::size_t>(std::countr_zero(bits));
      under[i] = pixels_[i];
    }
    ++w;
  }
}

void SetMarksPainter(MarksPainter painter) {
  overlay.painter = painter;
  ++overlay.changes;
}

void MarksChanged() {
  ++overlay.changes;
}

void ShowPanel(Panel panel) {
  overlay.panel = std::move(panel);
  overlay.page = 0;
  overlay.drawnPage = kNoPage;
  ++overlay.changes;
}

void HidePanel() {
  if (!overlay.panel) return;
  overlay.panel.reset();
  overlay.page = 0;
  overlay.drawnPage = kNoPage;
  ++overlay.changes;
}

bool PanelShown() {
  return overlay.panel.has_value();
}

std::size_t PanelPage() {
  return overlay.page;
}

const std::vector<std::string>& TextPanelLines() {
  static const std::vector<std::string> kNone;
  if (!overlay.panel || overlay.page >= overlay.panel->texts.size()) return kNone;
  return overlay.panel->texts[overlay.page];
}

void PanelKey(const Input& input) {
  if (!overlay.panel) return;
  if (overlay.panel->onKey) {
    // The handler may show a panel of its own; keep what it leaves.
    auto handler = overlay.panel->onKey;
    if (std::optional<Panel> next = handler(input)) {
      ShowPanel(*std::move(next));
      return;
    }
    if (!overlay.panel) return;
  }
  if (overlay.page + 1 < overlay.panel->pages.size()) {
    ++overlay.page;
    ++overlay.changes;
  } else {
    HidePanel();
  }
}

const Pixels& ShownPixels() {
  if (overlay.painter == nullptr && !overlay.panel) return ScreenPixels();
  if (overlay.composedVersion != ShownVersion()) {
    Compose();
    overlay.composedVersion = ShownVersion();
  }
  return overlay.covered ? shownPicture : ScreenPixels();
}

std::uint64_t ShownVersion() {
  return PictureVersion() + overlay.changes;
}

void ResetOverlay() {
  overlay.painter = nullptr;
  HidePanel();
  ++overlay.changes;
}

}  // namespace tessal::platform
