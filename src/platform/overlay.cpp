// What the port draws over the game's picture, composed at presentation.
#include "platform/overlay.h"

#include <algorithm>
#include <cstdlib>

#include "platform/internal/font.h"
#include "platform/screen.h"

namespace tessal::platform {
namespace {

struct OverlayState {
  MarksPainter painter = nullptr;
  std::optional<Panel> panel;
  std::size_t page = 0;
  std::uint64_t changes = 0;
  Pixels shown{};
  std::uint64_t composedVersion = ~std::uint64_t{0};
};

OverlayState overlay;

bool Inside(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

void Compose() {
  overlay.shown = ScreenPixels();
  if (overlay.painter != nullptr) {
    OverlayPicture marks;
    overlay.painter(marks);
    marks.Over(overlay.shown);
  }
  if (overlay.panel && overlay.page < overlay.panel->pages.size()) {
    overlay.panel->pages[overlay.page].Over(overlay.shown);
  }
}

}  // namespace

void OverlayPicture::SetPoint(int x, int y, int colour) {
  if (!Inside(x, y)) return;
  pixels_[Index(x, y)] = static_cast<std::uint8_t>(colour);
  drawn_.set(Index(x, y));
}

void OverlayPicture::DrawLine(int x1, int y1, int x2, int y2, int colour) {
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
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
    DrawLine(std::min(x1, x2), y, std::max(x1, x2), y, colour);
  }
}

void OverlayPicture::DrawText(int left, int top, std::string_view text, int ink) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int x = left + static_cast<int>(i) * kCellSize;
    if (x < 0 || top < 0 || x + kCellSize > kScreenWidth || top + kCellSize > kScreenHeight) {
      continue;
    }
    const std::uint8_t* rows = FontGlyph(static_cast<std::uint8_t>(text[i]));
    for (int r = 0; r < kCellSize; ++r) {
      for (int c = 0; c < kCellSize; ++c) {
        SetPoint(x + c, top + r, (rows[r] & (0x80 >> c)) != 0 ? ink : 0);
      }
    }
  }
}

void OverlayPicture::Over(Pixels& under) const {
  for (std::size_t i = 0; i < under.size(); ++i) {
    if (drawn_.test(i)) under[i] = pixels_[i];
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
  ++overlay.changes;
}

void HidePanel() {
  if (!overlay.panel) return;
  overlay.panel.reset();
  overlay.page = 0;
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
  return overlay.shown;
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
