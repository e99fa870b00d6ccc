// The built tessal run as a player or a script runs it: help, version, errors, headless pictures.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cli_support.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/headless_backend.h"
#include "platform/screen.h"
#include "shell/program.h"
#include "support/program_run.h"

namespace tessal::cli_test {
namespace {

std::string Shown(const std::vector<std::string>& args) {
  std::string shown = "tessal";
  for (const auto& a : args) shown += " [" + a + "]";
  return shown;
}

TEST(BinaryTest, HelpAndVersion) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> shows;
  };
  const std::vector<Case> cases = {
      {{"--help"},
       {"Usage: tessal", "--seed N", "--scale N", "--fullscreen", "--no-aspect", "--headless",
        "--keys", "--screenshot", "\\r", "\\e", "\\\\", "\\xHH", "--puzzle N", "--daily",
        "--date YYYY-MM-DD", "puzzle of the day", "print", "\\F1", "\\m(X,Y)"}},
      {{"-h"}, {"Usage: tessal"}},
      {{"--version"}, {"tessal " TESSAL_VERSION "\n"}},
      // Help and version win over everything else on the line.
      {{"--scale", "2", "--help"}, {"Usage: tessal"}},
      {{"--headless", "--version"}, {"tessal " TESSAL_VERSION}},
  };
  for (const auto& c : cases) {
    const Outcome run = RunTessal(c.args);
    EXPECT_EQ(run.status, 0) << Shown(c.args) << "\n" << run.err;
    EXPECT_EQ(run.err, "") << Shown(c.args);
    for (const auto& text : c.shows) {
      EXPECT_NE(run.out.find(text), std::string::npos) << Shown(c.args) << " lacks " << text;
    }
  }
  EXPECT_EQ(RunTessal({"--version"}).out, "tessal " TESSAL_VERSION "\n");
}

// Every bad command line that names a screenshot file: the file must not appear, and an
// existing one must keep its content.
TEST(BinaryTest, BadCommandLinesExitTwoWithOneLineAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--bogus", "--screenshot", "shot.png"}, "--bogus"},
      {{"--headless", "--scale", "0", "--screenshot", "shot.png"}, "'0'"},
      {{"--headless", "--scale", "x", "--screenshot", "shot.png"}, "'x'"},
      {{"--headless", "--seed", "abc", "--screenshot", "shot.png"}, "'abc'"},
      {{"--headless", "--seed", "-3", "--screenshot", "shot.png"}, "'-3'"},
      {{"--headless", "--screenshot", "shot.png", "--seed"}, "--seed"},
      {{"--headless", "--screenshot", "shot.png", "puzzle"}, "puzzle"},
      {{"--keys", "2", "--screenshot", "shot.png"}, "--headless"},
      {{"--screenshot", "shot.png"}, "--headless"},
      {{"--headless", "--keys", "2\\z", "--screenshot", "shot.png"}, "\\z"},
      {{"--headless", "--puzzle", "0", "--screenshot", "shot.png"}, "'0'"},
      {{"--headless", "--puzzle", "48001", "--screenshot", "shot.png"}, "'48001'"},
      {{"--headless", "--puzzle", "12a", "--screenshot", "shot.png"}, "'12a'"},
      {{"--headless", "--puzzle", "--screenshot", "shot.png"}, "--puzzle"},
      {{"--headless", "--daily", "--puzzle", "3", "--screenshot", "shot.png"}, "--daily"},
      {{"--headless", "--date", "2026-12-23", "--screenshot", "shot.png"}, "--daily"},
      {{"--headless", "--daily", "--date", "2026-02-29", "--screenshot", "shot.png"},
       "'2026-02-29'"},
      {{"--headless", "--daily", "--date", "23.12.2026", "--screenshot", "shot.png"},
       "'23.12.2026'"},
  };
  for (const auto& c : cases) {
    for (bool existing : {false, true}) {
      TempDir dir;
      if (existing) WriteFile(dir / "shot.png", "not a picture");
      const Outcome run = RunTessal(c.args, dir.path());
      EXPECT_EQ(run.status, 2) << Shown(c.args) << "\n" << run.err;
      EXPECT_EQ(run.out, "") << Shown(c.args);
      ASSERT_FALSE(run.err.empty()) << Shown(c.args);
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << Shown(c.args) << ": " << run.err;
      EXPECT_NE(run.err.find(c.named), std::string::npos) << Shown(c.args) << ": " << run.err;
      EXPECT_NE(run.err.find("tessal --help"), std::string::npos) << run.err;
      if (existing) {
        EXPECT_EQ(ReadFile(dir / "shot.png"), "not a picture") << Shown(c.args);
      } else {
        EXPECT_TRUE(dir.Files().empty()) << Shown(c.args);
      }
    }
  }
}

TEST(BinaryTest, UnwritableScreenshotIsRefusedBeforeRunning) {
  TempDir dir;
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--keys", "2", "--screenshot", (dir / "missing" / "a.png").string()},
      {"--headless", "--keys", "2", "--screenshot", dir.path().string()},
      {"--headless", "--screenshot="},
  };
  for (const auto& args : cases) {
    const Outcome run = RunTessal(args, dir.path());
    EXPECT_EQ(run.status, 2) << Shown(args) << "\n" << run.err;
    EXPECT_NE(run.err.find("--screenshot"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_TRUE(dir.Files().empty()) << Shown(args);
  }
}

TEST(BinaryTest, AScreenshotThatFailsToWriteEndsWithOneLineAndStatusOne) {
  // /dev/full can be opened for writing, so the look before the run passes; the write fails.
  const Outcome run =
      RunTessal({"--headless", "--seed", "7", "--keys", "2", "--screenshot", "/dev/full"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tessal: cannot write /dev/full: No space left on device\n");
}

// Output that cannot be written (a full disk, a closed standard output) is a failure while
// running: status 1 and one line saying why, from every command that writes on standard output,
// so that a script never takes cut-off output for success.
TEST(BinaryTest, OutputThatCannotBeWrittenEndsWithOneLineAndStatusOne) {
  const struct {
    const char* redirect;
    const char* line;
  } outputs[] = {
      {"> /dev/full", "tessal: cannot write the output: No space left on device\n"},
      {">&-", "tessal: cannot write the output: Bad file descriptor\n"},
  };
  const std::vector<std::vector<std::string>> commands = {
      {"explain", "--puzzle", "7"}, {"explain", "--json"}, {"--help"},          {"--version"},
      {"print", "--help"},          {"explain", "--help"}, {"stats", "--help"},
  };
  for (const auto& output : outputs) {
    for (const auto& command : commands) {
      std::vector<std::string> args = {"-c", std::string("exec \"$0\" \"$@\" ") + output.redirect,
                                       TESSAL_BINARY};
      args.insert(args.end(), command.begin(), command.end());
      const Outcome run = RunProgram("/bin/sh", args);
      EXPECT_EQ(run.status, 1) << Shown(command) << " " << output.redirect;
      EXPECT_EQ(run.err, output.line) << Shown(command) << " " << output.redirect;
    }
  }
}

// A screenshot is written beside its file and renamed into place: when the write fails (here
// the file size limit, as a full disk would) the file that was there keeps its content, a new
// name leaves nothing, and no temporary file is left behind. A name as long as a name may be is
// written too.
TEST(BinaryTest, AScreenshotAppearsCompleteOrNotAtAll) {
  for (bool existing : {true, false}) {
    TempDir dir;
    if (existing) WriteFile(dir / "shot.png", "old picture");
    const Outcome run =
        RunProgram("/bin/sh",
                   {"-c", "ulimit -f 1; trap '' XFSZ; exec \"$0\" \"$@\"", TESSAL_BINARY,
                    "--headless", "--seed", "7", "--keys", "2", "--screenshot", "shot.png"},
                   dir.path());
    EXPECT_EQ(run.status, 1) << existing;
    EXPECT_EQ(run.err, "tessal: cannot write shot.png: File too large\n");
    if (existing) {
      EXPECT_EQ(ReadFile(dir / "shot.png"), "old picture");
      EXPECT_EQ(dir.Files(), std::vector<std::string>{"shot.png"});
    } else {
      EXPECT_TRUE(dir.Files().empty());
    }
  }
  TempDir dir;
  const std::string longest = std::string(255 - 4, 'a') + ".png";
  const Outcome run =
      RunTessal({"--headless", "--seed", "7", "--keys", "2", "--screenshot", longest}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.Files(), std::vector<std::string>{longest});
  EXPECT_EQ(ReadPng(dir / longest).width, 320);
}

TEST(BinaryTest, WithoutOptionsOrDisplayTheWindowFailsAsIllegalFunctionCall) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"--seed", "7"}, {"--scale", "2", "--no-aspect", "--fullscreen"}}) {
    const Outcome run = RunTessal(args);
    EXPECT_EQ(run.status, 1) << Shown(args);
    EXPECT_NE(run.err.find("Illegal function call"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

class HeadlessPictureTest : public ::testing::Test {
 protected:
  // Runs headless with the seed, keys and further arguments; returns the bytes of the
  // screenshot.
  std::string Shot(const std::string& seed, const std::string& keys,
                   const std::vector<std::string>& more = {}) {
    const std::string name = "shot" + std::to_string(count_++) + ".png";
    std::vector<std::string> args = {"--headless", "--seed",       seed, "--keys",
                                     keys,         "--screenshot", name};
    args.insert(args.end(), more.begin(), more.end());
    const Outcome run = RunTessal(args, dir_.path());
    EXPECT_EQ(run.status, 0) << "seed " << seed << " keys " << keys << "\n" << run.err;
    EXPECT_EQ(run.err, "");
    const Picture picture = ReadPng(dir_ / name);
    EXPECT_EQ(picture.width, 320) << name;
    EXPECT_EQ(picture.height, 200) << name;
    return ReadFile(dir_ / name);
  }

  TempDir dir_;
  int count_ = 0;
};

// The colours of the palettes as a monitor shows them, 0xRRGGBB by palette index.
constexpr std::array<std::uint32_t, 4> kCgaBurstOff = {0x000000, 0x00AAAA, 0xAA0000, 0xFFFFFF};
constexpr std::array<std::uint32_t, 4> kCgaDefault = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
constexpr std::array<std::uint32_t, 16> kVgaStandard = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The framebuffer the same run leaves, played in-process on the headless backend.
platform::Pixels FramebufferAfter(std::uint32_t seed, const std::vector<platform::Input>& keys) {
  platform::ResetChance();
  platform::SetFixedSeed(seed);
  platform::HeadlessBackend backend(keys);
  {
    const platform::ScopedBackend installed(backend);
    shell::RunProgram();
  }
  const platform::Pixels pixels = platform::ScreenPixels();
  platform::ResetChance();
  return pixels;
}

TEST_F(HeadlessPictureTest, EveryPixelIsThePaletteColourOfItsIndex) {
  struct Case {
    const char* keys;                      // as --keys takes them
    std::vector<platform::Input> pressed;  // the same keys in-process
    std::vector<std::uint32_t> colours;    // the palette in force
  };
  const std::vector<std::uint32_t> burstOff(kCgaBurstOff.begin(), kCgaBurstOff.end());
  const std::vector<std::uint32_t> cga(kCgaDefault.begin(), kCgaDefault.end());
  const std::vector<std::uint32_t> vga(kVgaStandard.begin(), kVgaStandard.end());
  const std::vector<Case> cases = {
      {"", {}, cga},                          // the menu
      {"1", {"1"}, burstOff},                 // class 1: colour burst off
      {"21b7", {"2", "1", "b", "7"}, vga},    // class 3 with an entry
      {"2\\r", {"2", test::kEnterKey}, vga},  // class 3 with the pieces shown
      {"3", {"3"}, cga},                      // class 5
  };
  for (const Case& c : cases) {
    Shot("31", c.keys);
    const Picture shot = ReadPng(dir_ / ("shot" + std::to_string(count_ - 1) + ".png"));
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 200);
    const platform::Pixels indices = FramebufferAfter(31, c.pressed);
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const int index = indices[y * 320 + x];
        ASSERT_LT(index, static_cast<int>(c.colours.size())) << c.keys << " at " << x << "," << y;
        if (shot.At(x, y) != c.colours[index] && ++wrong <= 3) {
          ADD_FAILURE() << "keys '" << c.keys << "' at " << x << "," << y << ": " << std::hex
                        << shot.At(x, y) << " for index " << std::dec << index;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << c.keys;
  }
}

TEST_F(HeadlessPictureTest, SameSeedSamePictureAnotherSeedAnotherPuzzle) {
  const std::string first = Shot("7", "2");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(Shot("7", "2"), first);
  EXPECT_NE(Shot("8", "2"), first);
  EXPECT_NE(Shot("12345", "2"), first);
  // Another class of adapter on the same seed: another picture of it.
  EXPECT_NE(Shot("7", "1"), first);
}

// The board of a puzzle shows only its position, so a puzzle looks the same from every seed.
TEST_F(HeadlessPictureTest, PuzzleAndDailyStartWithTheirPuzzle) {
  const std::string one = Shot("7", "2", {"--puzzle", "1"});
  EXPECT_EQ(Shot("8", "2", {"--puzzle", "1"}), one);
  EXPECT_NE(Shot("7", "2"), one);
  EXPECT_NE(Shot("7", "2", {"--puzzle", "2"}), one);
  // The puzzle of each day.
  const struct {
    const char* date;
    const char* puzzle;
  } days[] = {{"2026-01-01", "1"}, {"2026-12-23", "35165"}, {"2027-01-01", "10436"}};
  for (const auto& day : days) {
    EXPECT_EQ(Shot("7", "2", {"--daily", "--date", day.date}),
              Shot("9", "2", {"--puzzle", day.puzzle}))
        << day.date;
  }
  // Without --date the day is today's: some puzzle, drawn from no seed.
  EXPECT_FALSE(Shot("7", "2", {"--daily"}).empty());
}

TEST_F(HeadlessPictureTest, EscEndsWithStatusZeroAndTheFinalPicture) {
  const std::string puzzle = Shot("7", "2");
  // Esc at the piece stage ends the program; the picture is the one it was showing.
  EXPECT_EQ(Shot("7", "2\\e"), puzzle);
  EXPECT_EQ(Shot("7", "2\\x1b"), puzzle);
  // Esc in the menu: the picture is the menu, and keys after Esc are never read.
  const std::string menu = Shot("7", "");
  EXPECT_NE(menu, puzzle);
  EXPECT_EQ(Shot("7", "\\e2"), menu);
}

TEST_F(HeadlessPictureTest, EnterEscapesRevealTheHiddenPieces) {
  const std::string puzzle = Shot("7", "2");
  const std::string revealed = Shot("7", "2\\r");
  EXPECT_NE(revealed, puzzle);
  EXPECT_EQ(Shot("7", "2\\n"), revealed);
  EXPECT_EQ(Shot("7", "2\\x0d"), revealed);
}

// The screenshot is what the player sees: the help of F1 over the picture, in the text colour
// on black with the pieces' icons in the panel's green, and the picture as it was once two keys
// have turned its page and closed it.
TEST_F(HeadlessPictureTest, ScreenshotShowsTheHelpScreenOverThePicture) {
  const std::string puzzle = Shot("7", "2");
  const std::string help = Shot("7", "2\\F1");
  EXPECT_NE(help, puzzle);
  EXPECT_NE(Shot("7", "2\\F1x"), puzzle);
  EXPECT_EQ(Shot("7", "2\\F1xx"), puzzle);
  EXPECT_EQ(Shot("7", "\\m(160,110)"), puzzle) << "a click on the menu's second group";
  EXPECT_EQ(Shot("7", "\\m(160,110)\\F1"), help);
  const Picture shown = ReadPng(dir_ / ("shot" + std::to_string(count_ - 1) + ".png"));
  int white = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const std::uint32_t c = shown.At(x, y);
      ASSERT_TRUE(c == 0x000000 || c == 0xFFFFFF || c == 0x00AA00)
          << x << "," << y << " is " << std::hex << c;
      white += c == 0xFFFFFF;
    }
  }
  EXPECT_GT(white, 3000);
}

// The player's marks are in the screenshot: F3 and a square, or a right click on it (\M), cross
// square b7 (interior (116, 60)-(131, 75)) in its four corners, in adapter class 3's white.
TEST_F(HeadlessPictureTest, ScreenshotShowsThePlayersMarks) {
  const std::string puzzle = Shot("7", "2");
  const std::string typed = Shot("7", "2\\F3b7");
  EXPECT_NE(typed, puzzle);
  EXPECT_EQ(Shot("7", "2\\M(124,68)"), typed);
  EXPECT_EQ(Shot("7", "2\\M(124,68)\\F3b7"), puzzle) << "the same again unmarks";
  const Picture shown = ReadPng(dir_ / ("shot" + std::to_string(count_ - 2) + ".png"));
  for (const auto& [x, y] : {std::pair{116, 60}, {118, 62}, {131, 60}, {116, 75}, {129, 73}}) {
    EXPECT_EQ(shown.At(x, y), 0xFFFFFFu) << x << "," << y;
  }
}

TEST_F(HeadlessPictureTest, ExistingScreenshotIsReplaced) {
  WriteFile(dir_ / "shot.png", "old content");
  const Outcome run = RunTessal(
      {"--headless", "--seed", "7", "--keys", "2", "--screenshot", "shot.png"}, dir_.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(dir_ / "shot.png"), Shot("7", "2"));
}

TEST_F(HeadlessPictureTest, WithoutScreenshotNothingIsWritten) {
  const Outcome run = RunTessal({"--headless", "--seed", "7", "--keys", "2\\r\\e"}, dir_.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(dir_.Files().empty());
}

}  // namespace
}  // namespace tessal::cli_test
