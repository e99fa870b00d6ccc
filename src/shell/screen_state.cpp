// What the game shows now, as data for the page: read from the game's state, never changing it.
#include "shell/screen_state.h"

#include <string>
#include <string_view>

#include "display/profile.h"
#include "model/board.h"
#include "model/solver.h"
#include "platform/internal/cp437.h"
#include "platform/overlay.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "play/stages.h"
#include "shell/marks.h"

namespace tessal::shell {
namespace {

// Writes the game's state as JSON by appending to one string, key after key in a fixed order.
// ScreenStateJson reads the state afresh at every call and keeps nothing between calls. The
// helpers quote strings, write number pairs and name the stage and view. Text in code page 437 is
// turned into UTF-8 before it is quoted, and lists that apply only on the board are left empty
// elsewhere, so their keys are still there.
void AppendString(std::string& out, std::string_view utf8) {
  out.push_back('"');
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // \u00XX by hand: snprintf would bring printf into the page, a twelfth of its size.
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out.push_back(kHex[(c >> 4) & 0xF]);
      out.push_back(kHex[c & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

void AppendPair(std::string& out, int a, int b) {
  out += '[' + std::to_string(a) + ',' + std::to_string(b) + ']';
}

const char* StageName(play::Stage stage) {
  switch (stage) {
    case play::Stage::kPiece:
      return "piece";
    case play::Stage::kFile:
      return "file";
    case play::Stage::kRank:
      return "rank";
    case play::Stage::kVerdict:
      return "verdict";
  }
  return "piece";
}

const char* ViewName() {
  // The start screen is tested first, so the adapter class decides only once that mode has been
  // left.
  if (platform::CurrentMode() == platform::kStartScreen) return "start";
  return display::AdapterClass == 0 ? "menu" : "board";
}

}  // namespace

std::string ScreenStateJson() {
  // The string_view makes this compare the characters, not two pointers.
  const bool onBoard = std::string_view(ViewName()) == "board";
  std::string out = "{\"view\":";
  AppendString(out, ViewName());
  out += ",\"puzzle\":" + std::to_string(play::CurrentPuzzle());

  out += ",\"text\":[";
  for (int row = 1; row <= platform::kTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= platform::kTextColumns; ++column) {
      const std::uint8_t c = platform::TextAt(row, column);
      // An empty cell holds 0; a space in its place keeps the later characters in their columns.
      line.push_back(c == 0 ? ' ' : static_cast<char>(c));
    }
    if (row > 1) out.push_back(',');
    AppendString(out, platform::Utf8FromCp437(line));
  }
  out += "],\"stage\":";
  AppendString(out, StageName(play::WaitingStage()));
  out += ",\"selected\":" + std::to_string(play::SelectedPiece);

  out += ",\"counts\":[";
  // Off the board the condition fails before the first row, which leaves "counts" as []. The array
  // takes x first, so the inner loop over x writes one row of the board.
  for (int y = 1; onBoard && y <= 8; ++y) {
    out += y > 1 ? ",[" : "[";
    for (int x = 1; x <= 8; ++x) {
      if (x > 1) out.push_back(',');
      out += std::to_string(model::AttackCount[x][y]);
    }
    out.push_back(']');
  }
  out += "],\"placed\":[";
  for (int piece = 1; piece <= model::kPieceCount; ++piece) {
    if (piece > 1) out.push_back(',');
    const play::GuessEntry entry = play::GuessOf(piece);
    AppendPair(out, entry.file, entry.rank);
  }
  out += "],\"answer\":[";
  // Until the answer is shown the loop does not run, so the hidden squares stay out of the JSON.
  for (int piece = 1; onBoard && play::AnswerShown() && piece <= model::kPieceCount; ++piece) {
    if (piece > 1) out.push_back(',');
    // HiddenX and HiddenY give places in HiddenPosition, not coordinates; the row found there
    // still has to be turned into a rank.
    AppendPair(out, model::HiddenPosition[model::HiddenX(piece)],
               model::RankOfRow(model::HiddenPosition[model::HiddenY(piece)]));
  }
  out += "],\"panel\":[";
  bool first = true;
  for (const std::string& line : platform::TextPanelLines()) {
    if (!first) out.push_back(',');
    first = false;
    AppendString(out, platform::Utf8FromCp437(line));
  }
  out += "],\"marks\":[";
  first = true;
  for (const int square : MarkedSquares()) {
    if (!first) out.push_back(',');
    first = false;
    AppendString(out, model::SquareName(square));
  }
  out += "]}";
  return out;
}

}  // namespace tessal::shell
