// The fuzz target: arbitrary key streams and random numbers through the whole program, headless,
// from the adapter menu on, with the program's state checked before every key it reads and every
// drawing request checked as it is made.
//
// Input: two bytes of seed (little end first) for both start-up seedings, one byte n, then n
// random numbers of three bytes each (v / 2^24, the first n numbers the program draws; after
// them the seeded generator takes over, so that generation always ends), then the keys: a zero
// byte and the byte after it make one two-character key, every other byte is a one-character key.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/profile.h"
#include "model/board.h"
#include "model/generator.h"
#include "platform/chance.h"
#include "platform/end.h"
#include "platform/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "shell/program.h"
#include "support/position_rules.h"

namespace tessal::fuzz {
namespace {

using test::Position;
using test::Square;

struct Input {
  std::uint32_t seed = 0;
  std::vector<double> numbers;
  std::vector<std::string> keys;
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
    } else {
      in.keys.emplace_back(1, c);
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

std::string VerdictRow() {
  std::string row;
  for (int column = 1; column <= 40; ++column) {
    row.push_back(static_cast<char>(platform::TextAt(play::kVerdictRow, column)));
  }
  return row;
}

Position HiddenNow() {
  Position p;
  for (int k = 0; k < 5; ++k) {
    p[k] = Square{model::HiddenPosition[2 * k], model::HiddenPosition[2 * k + 1]};
  }
  return p;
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
};

Shadow shadow;
std::uint64_t keysFuzzed = 0;
std::uint64_t runs = 0;
std::uint64_t correctVerdicts = 0;
std::uint64_t wrongVerdicts = 0;

void ClearGuess() {
  for (auto& entry : shadow.guess) entry = play::GuessEntry{0, 0};
}

void CheckPuzzleState() {
  const Position hidden = HiddenNow();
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
  if (!shadow.havePuzzle) {
    shadow.havePuzzle = true;
    shadow.position = hidden;
    for (int x = 0; x <= 8; ++x) {
      for (int y = 0; y <= 8; ++y) shadow.counts[x][y] = model::AttackCount[x][y];
    }
    return;
  }
  if (hidden != shadow.position) Broken("HiddenPosition changed within a puzzle");
  for (int x = 0; x <= 8; ++x) {
    for (int y = 0; y <= 8; ++y) {
      if (shadow.counts[x][y] != model::AttackCount[x][y]) {
        Broken("AttackCount changed within a puzzle");
      }
    }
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

// The program is about to read this key in the state the shadow is in.
void BeforeKey(const std::string& key) {
  ++shadow.keys;
  if (shadow.expectCleared) Broken("a correct verdict was dismissed and nothing was drawn");
  if (shadow.where == Where::kEnded) Broken("a key was read after the program should have ended");
  if (shadow.where != Where::kMenu) {
    CheckPuzzleState();
    CheckGuess();
  }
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
  std::fprintf(stderr,
               "program_fuzz: %llu runs, %llu keys fuzzed, %llu correct and %llu wrong verdicts\n",
               static_cast<unsigned long long>(runs), static_cast<unsigned long long>(keysFuzzed),
               static_cast<unsigned long long>(correctVerdicts),
               static_cast<unsigned long long>(wrongVerdicts));
}

}  // namespace
}  // namespace tessal::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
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
