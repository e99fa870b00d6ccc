// The player's own marks, and the marking key's prompt.
#include "shell/marks.h"

#include <bitset>

#include "display/geometry.h"
#include "display/profile.h"
#include "model/solver.h"
#include "play/puzzle.h"
#include "shell/panel.h"

namespace tessal::shell {
namespace {

struct Marks {
  int board = 0;  // play::BoardsShown() of the board the marks belong to
  std::bitset<model::kSquareCount> squares;
};

Marks marks;

// A board is shown: the marks are those of this board, none once it changed.
bool OnBoard() {
  if (display::AdapterClass == 0 || play::BoardsShown() == 0) return false;
  if (marks.board != play::BoardsShown()) {
    marks.squares.reset();
    marks.board = play::BoardsShown();
  }
  return true;
}

platform::Panel Prompt(
    const std::string& text,
    std::function<std::optional<platform::Panel>(const platform::Input&)> onKey) {
  platform::Panel panel;
  std::vector<std::string> lines = BandLines(text);
  panel.pages.push_back([lines](platform::OverlayPicture& picture) { DrawBand(picture, lines); });
  panel.texts.push_back(std::move(lines));
  panel.onKey = std::move(onKey);
  return panel;
}

// The one character of a key, or 0 for a click or a longer key.
char CharacterOf(const platform::Input& input) {
  const auto* key = std::get_if<std::string>(&input);
  return key != nullptr && key->size() == 1 ? (*key)[0] : '\0';
}

int FileOfKey(const platform::Input& input) {
  const char c = CharacterOf(input);
  if (c >= 'a' && c <= 'h') return c - 'a' + 1;
  if (c >= 'A' && c <= 'H') return c - 'A' + 1;
  return 0;
}

int RankOfKey(const platform::Input& input) {
  const char c = CharacterOf(input);
  return c >= '1' && c <= '8' ? c - '0' : 0;
}

}  // namespace

void ToggleMark(int square) {
  if (!OnBoard()) return;
  marks.squares.flip(static_cast<std::size_t>(square));
  // Painted over the picture while there are any: without, the picture is presented as it is,
  // with no copy composed nor a clear overlay (72 KB) made for each presentation.
  platform::SetMarksPainter(marks.squares.any() ? PaintMarks : nullptr);
}

std::vector<int> MarkedSquares() {
  std::vector<int> out;
  if (!OnBoard()) return out;
  for (int s = 0; s < model::kSquareCount; ++s) {
    if (marks.squares.test(static_cast<std::size_t>(s))) out.push_back(s);
  }
  return out;
}

void PaintMarks(platform::OverlayPicture& picture) {
  for (int square : MarkedSquares()) DrawSquareMark(picture, square, SquareMark::kRuledOut);
}

platform::Panel MarkPanel() {
  if (!OnBoard()) {
    return Prompt("Marks come with a puzzle: choose the adapter first.", nullptr);
  }
  return Prompt(
      "Mark a square ruled out (or unmark it): type its file, a to h. Any other key: no mark.",
      [](const platform::Input& key) -> std::optional<platform::Panel> {
        const int file = FileOfKey(key);
        if (file == 0) return std::nullopt;
        const std::string letter(1, static_cast<char>('a' + file - 1));
        return Prompt("Mark a square on file " + letter + ": now its rank, 1 to 8.",
                      [file](const platform::Input& rankKey) -> std::optional<platform::Panel> {
                        if (const int rank = RankOfKey(rankKey)) {
                          ToggleMark(model::SquareIndex(file, model::RowOfRank(rank)));
                        }
                        return std::nullopt;
                      });
      });
}

void MarkAt(int x, int y) {
  if (const auto square = display::SquareAt(x, y)) {
    ToggleMark(model::SquareIndex(square->x, square->y));
  }
}

void ResetMarks() {
  marks = Marks{};
  platform::SetMarksPainter(nullptr);
}

}  // namespace tessal::shell
