// Start-up and the adapter menu, driven through the headless backend.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "display/profile.h"
#include "model/board.h"
#include "platform/screen.h"
#include "support/program_run.h"

namespace tessal::shell {
namespace {

using platform::EndReason;
using test::Keys;

// The menu as it must read, rows 2 to 23 from column 6.
constexpr const char* kMenu[22] = {
    "╔═════════════════════════════╗",  // row 2
    "║       Tessal generator      ║",  //
    "╚═════════════════════════════╝",  //
    "╔═════════════════════════════╗",  // row 5
    "║   Select graphics adapter   ║",  //
    "╠═════╦═══════════════════════╣",  //
    "║     ║   CGA, Amstrad, PGC   ║",  //
    "║     ║                       ║",  //
    "║  1  ║ Plantronics Colorplus ║",  // row 10
    "║     ║                       ║",  //
    "║     ║       TGA, PCjr       ║",  //
    "╠═════╬═══════════════════════╣",  //
    "║     ║     EGA, MCGA, VGA    ║",  //
    "║  2  ║                       ║",  // row 15
    "║     ║       AX, 8514        ║",  //
    "╠═════╬═══════════════════════╣",  //
    "║     ║  DCGA, Olivetti, GDC  ║",  //
    "║  3  ║                       ║",  //
    "║     ║     OGA, HGC, HICC    ║",  // row 20
    "╠═════╬═══════════════════════╣",  //
    "║ Esc ║         Exit          ║",  //
    "╚═════╩═══════════════════════╝",  // row 23
};

// The code page 437 bytes of the menu's box-drawing characters; everything else is ASCII.
std::string Cp437(const std::string& utf8) {
  static const std::map<std::string, char> kBox = {
      {"═", '\xCD'}, {"║", '\xBA'}, {"╔", '\xC9'}, {"╗", '\xBB'}, {"╚", '\xC8'}, {"╝", '\xBC'},
      {"╠", '\xCC'}, {"╣", '\xB9'}, {"╦", '\xCB'}, {"╩", '\xCA'}, {"╬", '\xCE'}};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out.push_back(utf8[i++]);
      continue;
    }
    out.push_back(kBox.at(utf8.substr(i, 3)));
    i += 3;
  }
  return out;
}

class StartupTest : public test::HeadlessTest {
 protected:
  // The menu, and nothing else, in the text layer and in the picture.
  void ExpectMenuShown() {
    for (int row = 1; row <= 25; ++row) {
      const std::string line = row >= 2 && row <= 23 ? Cp437(kMenu[row - 2]) : "";
      ASSERT_TRUE(line.empty() || line.size() == 31u) << row;
      for (int column = 1; column <= 40; ++column) {
        const bool inMenu = !line.empty() && column >= 6 && column <= 36;
        const int want = inMenu ? static_cast<std::uint8_t>(line[column - 6]) : 0;
        ASSERT_EQ(platform::TextAt(row, column), want) << row << "," << column;
      }
    }
    // Nothing drawn outside the menu's cells: columns 6..36 are x 40..287, rows 2..23 y 8..183.
    EXPECT_EQ(CountColour(0, 0, 319, 7, 0), 320 * 8);
    EXPECT_EQ(CountColour(0, 184, 319, 199, 0), 320 * 16);
    EXPECT_EQ(CountColour(0, 8, 39, 183, 0), 40 * 176);
    EXPECT_EQ(CountColour(288, 8, 319, 183, 0), 32 * 176);
    // The text in colour 3, white in the four-colour mode's default palette.
    EXPECT_GT(CountColour(40, 8, 287, 183, 3), 1000);
    const platform::Rgb white = platform::CurrentPalette()[3];
    EXPECT_EQ((std::array<int, 3>{white.r, white.g, white.b}), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(platform::CurrentMode(), 1);
  }
};

TEST_F(StartupTest, ShowsTheMenuInModeOne) {
  const auto end = Run();
  EXPECT_EQ(end.reason, EndReason::kKeysRanOut);
  ExpectMenuShown();
  EXPECT_EQ(display::AdapterClass, 0);
  EXPECT_EQ(model::SquareCode[1][1], 101);
  EXPECT_EQ(model::SquareCode[8][8], 164);
  EXPECT_TRUE(backend.DisplayOpened());
  EXPECT_GE(backend.PresentCount(), 1);
}

TEST_F(StartupTest, OtherKeysAreConsumedAndIgnored) {
  auto keys = Keys("40a5z \t");
  keys.push_back(test::kEnterKey);
  keys.push_back(platform::ExtendedKey(platform::extended::kUp));
  keys.push_back(platform::ExtendedKey(platform::extended::kDelete));
  // Keys without a character code whose second character is that of a menu key.
  for (const char code : {'1', '2', '3', '\x1b'}) keys.push_back(std::string{'\0', code});
  const auto end = Run(keys);
  EXPECT_EQ(end.reason, EndReason::kKeysRanOut);
  EXPECT_EQ(backend.KeysLeft(), 0u);
  EXPECT_EQ(display::AdapterClass, 0);
  ExpectMenuShown();
}

TEST_F(StartupTest, EscInTheMenuEndsBeforeAnyBoard) {
  const auto end = Run({"x", test::kEscKey, "1"});
  EXPECT_EQ(end.reason, EndReason::kEnded);
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(backend.KeysLeft(), 1u);  // the "1" after Esc was never read
  EXPECT_EQ(display::AdapterClass, 0);
  EXPECT_TRUE(backend.WasShutDown());
  ExpectMenuShown();
}

TEST_F(StartupTest, MenuKeysChooseTheAdapterClass) {
  struct Case {
    char key;
    int adapterClass;
  } cases[] = {{'1', 1}, {'2', 3}, {'3', 5}};
  for (const auto& c : cases) {
    const auto end = Run(Keys(std::string(1, c.key)));
    EXPECT_EQ(end.reason, EndReason::kKeysRanOut);
    EXPECT_EQ(display::AdapterClass, c.adapterClass);
    // The main loop's first screen clear removes the menu, also in mode 1.
    EXPECT_EQ(platform::TextAt(3, 6), 0);
    EXPECT_EQ(platform::TextAt(3, 7), 0);
  }
}

TEST_F(StartupTest, NoDisplayStopsWithIllegalFunctionCall) {
  backend.FailToOpen("no display");
  ::testing::internal::CaptureStderr();
  const auto end = Run();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Illegal function call: no display\n");
  EXPECT_EQ(end.reason, EndReason::kFailed);
  EXPECT_EQ(end.exitCode, 1);
}

}  // namespace
}  // namespace tessal::shell
