// The fuzz target: arbitrary key streams and random numbers through the whole program, headless,
// from the adapter menu on, with the program's state checked before every key it reads and every
// drawing request checked as it is made.
//
// Input: two bytes of seed (little end first) for both start-up seedings, one byte n, then n
// random numbers of three bytes each (v / 2^24, the first n numbers the program draws; after
// them the seeded generator takes over, so that generation always ends), then the keys: a zero
// byte and the byte after it make one two-character key (F1 among them, the help, F2, a hint, and
// F3, the marking prompt; all show a port panel), an FFh byte and the three after it a click at
// x = (b1 + 256 b2) mod 320, y = b3 mod 200, an FEh byte and the three after it a right click
// there (the player's mark), every other byte is a one-character key. Clicks are followed by the
// keys they stand for, worked out here from the board's geometry; the panels and the marks must
// come and go without a change to the game's framebuffer and keep their keys from the game.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "display/profile.h"
#include "model/board.h"
#include "model/generator.h"
#include "platform/chance.h"
#include "platform/end.h"
#include "platform/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/overlay.h"
#include "platform/port_input.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "shell/help.h"
#include "shell/hint.h"
#include "shell/marks.h"
#include "shell/program.h"
#include "support/board_geometry.h"
#include "support/position_rules.h"
#include "support/program_run.h"

namespace tessal::fuzz {
namespace {

using test::HiddenNow;
using test::Position;
using test::Square;
using test::VerdictRow;

struct Input {
  std::uint32_t seed = 0;
  std::vector<double> numbers;
  std::vector<platform::Input> keys;
};

Input Decode(const std::uint8_t* data, std::size_t size) {
  Input in;
  std::size_t i = 0;
  auto byte = [&]() -> std::uint32_t { return i < size ? data[i++] : 0; };
  in.seed = byte();
  in.seed |= byte() << 8;
  const std::uint32_t n = byte();
  for (std::uint32_t k = 0; k < n && i + 3 <= size; ++k) {
    const std::uint32_t v = byte() | byte() << 8 | byte() << 16;
    in.numbers.push_back(static_cast<double>(v) * 0x1p-24);
  }
  while (i < size) {
    const char c = static_cast<char>(data[i++]);
    if (c == '\0' && i < size) {
      in.keys.push_back(std::string{'\0', static_cast<char>(data[i++])});
    } else if (c == '\xFF' && i + 3 <= size) {
      const std::uint32_t x = byte() | byte() << 8;
      const std::uint32_t y = byte();
      in.keys.push_back(platform::Click{{static_cast<int>(x % 320), static_cast<int>(y % 200)}});
    } else if (c == '\xFE' && i + 3 <= size) {
      const std::uint32_t x = byte() | byte() << 8;
      const std::uint32_t y = byte();
      in.keys.push_back(
          platform::RightClick{{static_cast<int>(x % 320), static_cast<int>(y % 200)}});
    } else {
      in.keys.emplace_back(std::string(1, c));
    }
  }
  return in;
}

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "program_fuzz: %s\n", what.c_str());
  std::abort();
}

// Where the program is, followed key by key by the rules of the game.
enum class Where { kMenu, kPiece, kFile, kRank, kCorrectWait, kWrongWait, kEnded };

bool Is(const std::string& key, char c) {
  return key.size() == 1 && key[0] == c;
}

int FileOf(const std::string& key) {
  if (key.size() != 1) return 0;
  if (key[0] >= 'a' && key[0] <= 'h') return key[0] - 'a' + 1;
  if (key[0] >= 'A' && key[0] <= 'H') return key[0] - 'A' + 1;
  return 0;
}

int DigitOf(const std::string& key, char last) {
  return key.size() == 1 && key[0] >= '1' && key[0] <= last ? key[0] - '0' : 0;
}

struct Shadow {
  Where where = Where::kMenu;
  int selected = 0;
  play::GuessEntry guess[6] = {};
  // Set by the dismissal of a correct verdict; checked at the next drawing request, which the
  // next puzzle's board makes before anything is generated.
  bool expectCleared = false;
  // The position and counts of the puzzle in play, once its first key was read.
  bool havePuzzle = false;
  Position position{};
  std::int16_t counts[9][9] = {};
  std::uint64_t keys = 0;
  // A port panel (help, hint, the marking prompt): shown since the framebuffer had this
  // version, and how many more inputs that are no port keys it takes before it closes (the help
  // has two pages; the marking prompt takes a file letter and then any input).
  bool helpShown = false;
  int panelKeys = 0;
  bool markPrompt = false;
  std::uint64_t versionAtHelp = 0;
};

Shadow shadow;
std::uint64_t keysFuzzed = 0;
std::uint64_t runs = 0;
std::uint64_t correctVerdicts = 0;
std::uint64_t wrongVerdicts = 0;
std::uint64_t clicksFuzzed = 0;
std::chrono::steady_clock::time_point startedAt;
std::uint64_t helpScreens = 0;
std::uint64_t hints = 0;

void ClearGuess() {
  for (auto& entry : shadow.guess) entry = play::GuessEntry{0, 0};
}

// The puzzle's position and counts are checked in full the first time the program reads a key
// in it; after that they must stay exactly as they were then, which is the same check at a
// fraction of the cost.
void CheckPuzzleState() {
  const Position hidden = HiddenNow();
  if (shadow.havePuzzle) {
    if (hidden != shadow.position) Broken("HiddenPosition changed within a puzzle");
    for (int x = 0; x <= 8; ++x) {
      for (int y = 0; y <= 8; ++y) {
        if (shadow.counts[x][y] != model::AttackCount[x][y]) {
          Broken("AttackCount changed within a puzzle");
        }
      }
    }
    return;
  }
  if (!test::Allowed(hidden)) Broken("HiddenPosition is not a conflict-free position");
  const test::Counts want = test::CountsOf(hidden);
  for (int x = 0; x <= 8; ++x) {
    for (int y = 0; y <= 8; ++y) {
      const int count = model::AttackCount[x][y];
      if (x == 0 || y == 0) {
        if (count != 0) Broken("an AttackCount entry with index 0 was written");
        continue;
      }
      if (count < 0 || count > 5) Broken("an AttackCount is outside 0..5");
      if (count != want[test::CountIndex(x, y)]) Broken("an AttackCount is wrong");
    }
  }
  for (const Square& s : hidden) {
    if (model::AttackCount[s.x][s.y] != 0) Broken("a hidden square counts more than 0");
  }
  shadow.havePuzzle = true;
  shadow.position = hidden;
  for (int x = 0; x <= 8; ++x) {
    for (int y = 0; y <= 8; ++y) shadow.counts[x][y] = model::AttackCount[x][y];
  }
}

void CheckGuess() {
  for (int k = 1; k <= 5; ++k) {
    const play::GuessEntry got = play::GuessOf(k);
    if (got.file != shadow.guess[k].file || got.rank != shadow.guess[k].rank) {
      Broken("Guess of piece " + std::to_string(k) + " is not what the keys entered");
    }
    const bool both = got.file != 0 && got.rank != 0;
    const bool neither = got.file == 0 && got.rank == 0;
    if (shadow.where == Where::kPiece && !both && !neither) {
      Broken("a piece has one Guess entry where completeness is tested");
    }
  }
  if ((shadow.where == Where::kFile || shadow.where == Where::kRank) &&
      play::SelectedPiece != shadow.selected) {
    Broken("SelectedPiece is not the piece selected");
  }
}

bool AllEntered() {
  for (int k = 1; k <= 5; ++k) {
    if (shadow.guess[k].rank == 0) return false;
  }
  return true;
}

bool GuessRight() {
  for (int k = 1; k <= 5; ++k) {
    if (shadow.guess[k].file != shadow.position[k - 1].x) return false;
    if (9 - shadow.guess[k].rank != shadow.position[k - 1].y) return false;
  }
  return true;
}

// The key the shadow follows the program with.
void Follow(const std::string& key) {
  switch (shadow.where) {
    case Where::kMenu:
      if (Is(key, '1') || Is(key, '2') || Is(key, '3')) shadow.where = Where::kPiece;
      if (Is(key, platform::kEsc)) shadow.where = Where::kEnded;
      return;
    case Where::kPiece: {
      const int piece = DigitOf(key, '5');
      if (piece != 0 && shadow.guess[piece].file == 0) {
        shadow.selected = piece;
        shadow.where = Where::kFile;
      }
      break;
    }
    case Where::kFile: {
      const int file = FileOf(key);
      if (file != 0) {
        shadow.guess[shadow.selected].file = static_cast<std::int16_t>(file);
        shadow.where = Where::kRank;
      }
      break;
    }
    case Where::kRank: {
      const int rank = DigitOf(key, '8');
      if (rank != 0) {
        shadow.guess[shadow.selected].rank = static_cast<std::int16_t>(rank);
        shadow.where = Where::kPiece;
        if (AllEntered()) shadow.where = GuessRight() ? Where::kCorrectWait : Where::kWrongWait;
      }
      break;
    }
    case Where::kCorrectWait:
    case Where::kWrongWait: {
      const bool correct = shadow.where == Where::kCorrectWait;
      if (VerdictRow() != (correct ? play::kCorrectVerdict : play::kWrongVerdict)) {
        Broken(std::string("the ") + (correct ? "correct" : "wrong") + " verdict is not shown");
      }
      ++(correct ? correctVerdicts : wrongVerdicts);
      ClearGuess();
      shadow.where = Where::kPiece;
      if (correct) {
        shadow.expectCleared = true;
        shadow.havePuzzle = false;
      }
      return;
    }
    case Where::kEnded:
      return;
  }
  if (Is(key, platform::kEsc)) shadow.where = Where::kEnded;
}

std::string Key(char c) {
  return std::string(1, c);
}

// The keys a click at (px, py) stands for where the shadow is. Menu: text rows 8-12, 14-16,
// 18-20 and 22 across columns 6-36; panel cell k: outline (34, 11 + 30k)-(51, 28 + 30k);
// square (x, y): interior (82 + 17x, 26 + 17y)-(97 + 17x, 41 + 17y).
std::vector<std::string> KeysOfClick(int px, int py) {
  const int row = py / 8 + 1;
  const int column = px / 8 + 1;
  int file = 0;
  int rank = 0;
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      if (test::geometry::SquareInterior(x, y).Contains(px, py)) {
        file = x;
        rank = 9 - y;
      }
    }
  }
  switch (shadow.where) {
    case Where::kMenu:
      if (column < 6 || column > 36) return {};
      if (row >= 8 && row <= 12) return {"1"};
      if (row >= 14 && row <= 16) return {"2"};
      if (row >= 18 && row <= 20) return {"3"};
      if (row == 22) return {Key(platform::kEsc)};
      return {};
    case Where::kPiece:
      for (int k = 1; k <= 5; ++k) {
        if (px >= 34 && px <= 51 && py >= 11 + 30 * k && py <= 28 + 30 * k)
          return {Key(static_cast<char>('0' + k))};
      }
      return {};
    case Where::kFile:
      if (file == 0) return {};
      return {Key(static_cast<char>('a' + file - 1)), Key(static_cast<char>('0' + rank))};
    case Where::kRank:
      if (file == 0 || file != shadow.guess[shadow.selected].file) return {};
      return {Key(static_cast<char>('0' + rank))};
    case Where::kCorrectWait:
    case Where::kWrongWait:
      return {" "};
    case Where::kEnded:
      return {};
  }
  return {};
}

// The program is about to read this entry of the key queue in the state the shadow is in.
void BeforeKey(const platform::Input& entry) {
  ++shadow.keys;
  if (shadow.expectCleared) Broken("a correct verdict was dismissed and nothing was drawn");
  if (shadow.where == Where::kEnded) Broken("a key was read after the program should have ended");
  if (shadow.where != Where::kMenu) {
    CheckPuzzleState();
    CheckGuess();
  }
  if (platform::PanelShown() != shadow.helpShown) {
    Broken(shadow.helpShown ? "the help screen went by itself" : "a help screen came unasked");
  }
  if (shadow.helpShown || shadow.versionAtHelp != 0) {
    if (platform::PictureVersion() != shadow.versionAtHelp) {
      Broken("the help screen changed the game's framebuffer");
    }
    shadow.versionAtHelp = 0;
  }
  const std::string* key = std::get_if<std::string>(&entry);
  const bool help = key != nullptr && *key == platform::ExtendedKey(platform::extended::kF1);
  const bool hint = key != nullptr && *key == platform::ExtendedKey(platform::extended::kF2);
  const bool mark = key != nullptr && *key == platform::ExtendedKey(platform::extended::kF3);
  if (help || hint || mark) {
    // A port key shows its panel, in place of one shown; the game never sees it.
    ++(help ? helpScreens : hints);
    shadow.helpShown = true;
    shadow.panelKeys = help ? 2 : 1;
    shadow.markPrompt = mark && shadow.where != Where::kMenu;
    shadow.versionAtHelp = platform::PictureVersion();
    return;
  }
  if (shadow.helpShown) {
    // The input goes to the panel and no further.
    const bool file =
        key != nullptr && key->size() == 1 &&
        (((*key)[0] >= 'a' && (*key)[0] <= 'h') || ((*key)[0] >= 'A' && (*key)[0] <= 'H'));
    if (shadow.markPrompt && file) {
      shadow.markPrompt = false;
    } else {
      shadow.markPrompt = false;
      shadow.helpShown = --shadow.panelKeys > 0;
    }
    shadow.versionAtHelp = platform::PictureVersion();
    return;
  }
  if (const auto* click = std::get_if<platform::Click>(&entry)) {
    ++clicksFuzzed;
    for (const std::string& k : KeysOfClick(click->at.x, click->at.y)) Follow(k);
    return;
  }
  if (key == nullptr) return;  // a right click: the player's mark, nothing for the game
  Follow(*key);
}

void OnDraw(const platform::DrawRequest& r) {
  const int mode = platform::CurrentMode();
  if (mode != 1 && mode != 13) Broken("drawing before a graphics mode is set");
  for (int x : {r.x1, r.x2}) {
    if (x < 0 || x >= platform::kScreenWidth)
      Broken("drawing outside the screen: x " + std::to_string(x));
  }
  for (int y : {r.y1, r.y2}) {
    if (y < 0 || y >= platform::kScreenHeight)
      Broken("drawing outside the screen: y " + std::to_string(y));
  }
  if (r.colour < 0 || r.colour >= (mode == 1 ? 4 : 256)) {
    Broken("drawing in colour " + std::to_string(r.colour) + ", which mode " +
           std::to_string(mode) + " lacks");
  }
  if (shadow.expectCleared) {
    shadow.expectCleared = false;
    for (int x = 1; x <= 8; ++x) {
      for (int y = 1; y <= 8; ++y) {
        if (model::AttackCount[x][y] != 0) Broken("a count is left after a correct verdict");
      }
    }
    for (int k = 1; k <= 5; ++k) {
      if (play::GuessOf(k).file != 0 || play::GuessOf(k).rank != 0) {
        Broken("a Guess entry is left after a correct verdict");
      }
    }
    if (model::ForbiddenGapHeld()) Broken("the ForbiddenGap table is held after a correct verdict");
  }
}

void PrintTotals() {
  if (runs == 0) return;  // the parent of fork mode, which runs no input itself
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
  std::fprintf(stderr, "program_fuzz: %.0f keys and clicks a second over %.0f seconds\n",
               seconds > 0 ? static_cast<double>(keysFuzzed) / seconds : 0.0, seconds);
  std::fprintf(stderr,
               "program_fuzz: %llu runs, %llu keys and clicks fuzzed (%llu clicks, %llu help "
               "screens, %llu hints), %llu correct and %llu wrong verdicts\n",
               static_cast<unsigned long long>(runs), static_cast<unsigned long long>(keysFuzzed),
               static_cast<unsigned long long>(clicksFuzzed),
               static_cast<unsigned long long>(helpScreens), static_cast<unsigned long long>(hints),
               static_cast<unsigned long long>(correctVerdicts),
               static_cast<unsigned long long>(wrongVerdicts));
}

}  // namespace
}  // namespace tessal::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tessal::fuzz::startedAt = std::chrono::steady_clock::now();
  std::atexit(tessal::fuzz::PrintTotals);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessal;
  using fuzz::shadow;
  fuzz::Input in = fuzz::Decode(data, size);
  shadow = fuzz::Shadow{};
  platform::ResetChance();
  platform::SetFixedSeed(in.seed);
  platform::ScriptRandomNumbers(std::move(in.numbers));
  const std::size_t keyCount = in.keys.size();
  platform::HeadlessBackend backend(std::move(in.keys));
  backend.OnKey(fuzz::BeforeKey);
  platform::ObserveDrawing(fuzz::OnDraw);
  const platform::ProgramEnd end = [&] {
    const platform::ScopedBackend installed(backend);
    return shell::RunProgram();
  }();
  platform::ObserveDrawing(nullptr);
  // What the program keeps between runs (the panel, the help's pages, the hints, the marks, the
  // key queue, the scripted random numbers) is let go here, so that a run frees what it
  // allocates: libFuzzer runs an input again to look for a leak whenever it does not.
  platform::ResetChance();
  platform::HidePanel();
  platform::ResetKeyboard();
  shell::ResetHelp();
  shell::ResetHints();
  shell::ResetMarks();

  ++fuzz::runs;
  fuzz::keysFuzzed += shadow.keys;
  if (end.reason == platform::EndReason::kFailed) fuzz::Broken("the program failed");
  if (end.exitCode != 0) fuzz::Broken("the program ended with a code other than 0");
  const bool ended = shadow.where == fuzz::Where::kEnded;
  if (ended != (end.reason == platform::EndReason::kEnded)) {
    fuzz::Broken(ended ? "Esc at a key stage did not end the program"
                       : "the program ended without an Esc at a key stage");
  }
  if (!ended && shadow.keys != keyCount) fuzz::Broken("the program did not read every key");
  return 0;
}
