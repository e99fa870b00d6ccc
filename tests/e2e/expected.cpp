// What the window is expected to show: the menu drawn from the font, text rows, the picture of
// the same key sequence played through the headless backend, and the first puzzle's solution.
#include "e2e/expected.h"

#include <stdexcept>

#include "model/board.h"
#include "model/generator.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/headless_backend.h"
#include "platform/internal/cp437.h"
#include "platform/internal/font.h"
#include "platform/overlay.h"
#include "shell/program.h"
#include "support/program_run.h"

namespace tessal::e2e {
namespace {

// The menu as the user must see it, row 2 first.
constexpr const char* kMenuRows[] = {
    "╔═════════════════════════════╗", "║       Tessal generator      ║",
    "╚═════════════════════════════╝", "╔═════════════════════════════╗",
    "║   Select graphics adapter   ║", "╠═════╦═══════════════════════╣",
    "║     ║   CGA, Amstrad, PGC   ║", "║     ║                       ║",
    "║  1  ║ Plantronics Colorplus ║", "║     ║                       ║",
    "║     ║       TGA, PCjr       ║", "╠═════╬═══════════════════════╣",
    "║     ║     EGA, MCGA, VGA    ║", "║  2  ║                       ║",
    "║     ║       AX, 8514        ║", "╠═════╬═══════════════════════╣",
    "║     ║  DCGA, Olivetti, GDC  ║", "║  3  ║                       ║",
    "║     ║     OGA, HGC, HICC    ║", "╠═════╬═══════════════════════╣",
    "║ Esc ║         Exit          ║", "╚═════╩═══════════════════════╝",
};

}  // namespace

// Rows and columns count from 1, so row 4, column 1 starts at pixel (0, 24). Pixels a glyph leaves
// unset are painted black, so the text replaces whatever its cells held. Nothing is clipped: the
// text must fit into the picture from its starting column on.
void PrintText(Picture& picture, int row, int column, std::string_view cp437, Rgb ink) {
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const int left = 8 * (column - 1 + static_cast<int>(i));
    const int top = 8 * (row - 1);
    // Plain char may be signed: the cast makes the frame character 0xC9 glyph 201, not -55.
    const std::uint8_t* rows = platform::FontGlyph(static_cast<std::uint8_t>(cp437[i]));
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        // The top bit of a glyph row is its leftmost pixel: 0x81 inks dx 0 and dx 7 only.
        picture.At(left + dx, top + dy) = (rows[dy] & (0x80 >> dx)) != 0 ? ink : kBlack;
      }
    }
  }
}

Picture MenuPicture() {
  Picture picture;
  int row = 2;
  for (const char* line : kMenuRows) {
    const std::string text = platform::Cp437FromUtf8(line, std::nullopt);
    // Counted after the conversion, because a frame character takes three bytes in UTF-8 but one
    // in code page 437. From column 6, 31 characters end at column 36.
    if (text.size() != 31) throw std::logic_error("menu line is not 31 characters");
    PrintText(picture, row++, 6, text, kWhite);
  }
  return picture;
}

Picture HeadlessPicture(std::uint32_t seed, std::string_view keys, int firstPuzzle) {
  return HeadlessPicture(seed, test::Keys(keys), firstPuzzle);
}

Picture HeadlessPicture(std::uint32_t seed, const std::vector<platform::Input>& keys,
                        int firstPuzzle) {
  platform::HeadlessBackend backend(keys);
  platform::ResetChance();
  platform::SetFixedSeed(seed);
  // The inner scope takes the backend out again before the result is judged, even if the run
  // throws. The backend itself is declared outside and so outlives its installation.
  const platform::ProgramEnd end = [&] {
    const platform::ScopedBackend installed(backend);
    return shell::RunProgram(firstPuzzle);
  }();
  platform::ResetChance();
  // Keys that end the program early would leave a picture that does not belong to the whole
  // sequence, so the caller gets an exception instead of a wrong expectation.
  if (end.reason != platform::EndReason::kKeysRanOut) {
    throw std::logic_error("the headless run ended before its keys were used up");
  }
  return PictureOf(platform::ShownPixels(), platform::CurrentPalette());
}

std::array<std::int16_t, 10> FirstPuzzleSolution(std::uint32_t seed) {
  // The program draws no random numbers before its first puzzle, and both start-up seedings
  // take the fixed seed.
  platform::ResetChance();
  platform::SetFixedSeed(seed);
  // With a seed fixed, this takes that seed and not the clock, so it has to follow SetFixedSeed.
  platform::SeedFromClock();
  model::BuildSquareCodes();
  model::GeneratePosition();
  std::array<std::int16_t, 10> position{};
  // Copied out before the model is reset, so the result does not depend on what the reset leaves
  // behind.
  for (int i = 0; i < 10; ++i) position[i] = model::HiddenPosition[i];
  model::ReleaseForbiddenGap();
  model::ResetBoardModel();
  platform::ResetChance();
  return position;
}

// Files count from 1: a King (piece 1) with x = 8 on rank 1 gives "1h1", or "1H1" with capital
// set. The stored y is a board row, which RankOfRow turns into the rank the player types.
std::string EntryKeys(const std::array<std::int16_t, 10>& position, int piece, bool capital) {
  const int x = position[model::HiddenX(piece)];
  const int y = position[model::HiddenY(piece)];
  std::string keys;
  keys.push_back(static_cast<char>('0' + piece));
  keys.push_back(static_cast<char>((capital ? 'A' : 'a') + x - 1));
  keys.push_back(static_cast<char>('0' + model::RankOfRow(y)));
  return keys;
}

}  // namespace tessal::e2e
