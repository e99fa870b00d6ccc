// The port's text panel, drawn over the picture at presentation.
#include "platform/overlay.h"

#include <algorithm>

#include "platform/internal/font.h"
#include "platform/screen.h"

namespace tessal::platform {
namespace {

struct PanelState {
  std::vector<std::string> lines;
  std::uint64_t changes = 0;
  Pixels shown{};
  std::uint64_t composedVersion = ~std::uint64_t{0};
};

PanelState panel;

void Compose() {
  panel.shown = ScreenPixels();
  const int rows = std::min(static_cast<int>(panel.lines.size()), kTextRows);
  std::size_t width = 0;
  for (const std::string& line : panel.lines) width = std::max(width, line.size());
  const int columns = std::min(static_cast<int>(width), kTextColumns);
  const int firstRow = (kTextRows - rows) / 2;
  const int firstColumn = (kTextColumns - columns) / 2;
  const auto ink = static_cast<std::uint8_t>(TextColour());
  for (int r = 0; r < rows; ++r) {
    const std::string& line = panel.lines[r];
    for (int c = 0; c < columns; ++c) {
      const auto character =
          static_cast<std::uint8_t>(c < static_cast<int>(line.size()) ? line[c] : ' ');
      DrawCharacter(panel.shown, (firstColumn + c) * kCellSize, (firstRow + r) * kCellSize,
                    character, ink);
    }
  }
}

}  // namespace

void ShowTextPanel(std::vector<std::string> lines) {
  panel.lines = std::move(lines);
  ++panel.changes;
}

void HideTextPanel() {
  if (panel.lines.empty()) return;
  panel.lines.clear();
  ++panel.changes;
}

bool TextPanelShown() {
  return !panel.lines.empty();
}

const std::vector<std::string>& TextPanelLines() {
  return panel.lines;
}

const Pixels& ShownPixels() {
  if (!TextPanelShown()) return ScreenPixels();
  if (panel.composedVersion != ShownVersion()) {
    Compose();
    panel.composedVersion = ShownVersion();
  }
  return panel.shown;
}

std::uint64_t ShownVersion() {
  return PictureVersion() + panel.changes;
}

}  // namespace tessal::platform
