// Reading the command line in-process: the options a run gets, the errors, the key escapes.
#include "shell/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_support.h"
#include "shell/key_escapes.h"

namespace tessal::shell {
namespace {

using Action = CommandLine::Action;

CommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tessal");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

std::vector<platform::Input> Keys(std::initializer_list<const char*> keys) {
  return {keys.begin(), keys.end()};
}

TEST(OptionsTest, NoArgumentsIsTheProgramAsItIs) {
  const CommandLine line = Parse({});
  ASSERT_EQ(line.action, Action::kRun);
  EXPECT_EQ(line.exitStatus, 0);
  EXPECT_FALSE(line.options.seed.has_value());
  EXPECT_EQ(line.options.scale, 0);
  EXPECT_FALSE(line.options.fullscreen);
  EXPECT_TRUE(line.options.aspect);
  EXPECT_FALSE(line.options.headless);
  EXPECT_TRUE(line.options.keys.empty());
  EXPECT_TRUE(line.options.screenshot.empty());
}

TEST(OptionsTest, ValuesReachTheOptions) {
  const CommandLine line =
      Parse({"--seed", "4294967295", "--scale=3", "--fullscreen", "--no-aspect", "--headless",
             "--keys", "2a\\r\\e", "--screenshot", "out.png"});
  ASSERT_EQ(line.action, Action::kRun) << line.text;
  EXPECT_EQ(line.options.seed, 4294967295u);
  EXPECT_EQ(line.options.scale, 3);
  EXPECT_TRUE(line.options.fullscreen);
  EXPECT_FALSE(line.options.aspect);
  EXPECT_TRUE(line.options.headless);
  EXPECT_EQ(line.options.keys, Keys({"2", "a", "\r", "\x1b"}));
  EXPECT_EQ(line.options.screenshot, "out.png");
}

TEST(OptionsTest, BoundaryValuesAreTaken) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::uint32_t> seed;
    int scale;
  };
  const std::vector<Case> cases = {
      {{"--seed", "0"}, 0u, 0},
      {{"--seed", "007"}, 7u, 0},
      {{"--scale", "1"}, std::nullopt, 1},
      {{"--scale", std::to_string(kMaxScale)}, std::nullopt, kMaxScale},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    ASSERT_EQ(line.action, Action::kRun) << c.args[0] << " " << c.args[1] << ": " << line.text;
    EXPECT_EQ(line.options.seed, c.seed) << c.args[1];
    EXPECT_EQ(line.options.scale, c.scale) << c.args[1];
  }
}

TEST(OptionsTest, FirstPuzzleByNumberOrByDate) {
  struct Case {
    std::vector<std::string> args;
    int puzzle;
  };
  const std::vector<Case> cases = {
      {{}, 0},
      {{"--puzzle", "1"}, 1},
      {{"--puzzle=48000"}, 48000},
      {{"--puzzle", "00042"}, 42},
      {{"--daily", "--date", "2026-01-01"}, 1},
      {{"--daily", "--date", "2026-12-23"}, 35165},
      {{"--date=2027-01-01", "--daily"}, 10436},
      {{"--daily", "--date", "2028-02-29"}, (789 * 7919) % 48000 + 1},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    ASSERT_EQ(line.action, Action::kRun) << line.text;
    EXPECT_EQ(ChosenPuzzle(line.options.first), c.puzzle) << (c.args.empty() ? "" : c.args[0]);
  }
  const CommandLine today = Parse({"--daily"});
  ASSERT_EQ(today.action, Action::kRun);
  EXPECT_TRUE(today.options.first.daily);
  EXPECT_FALSE(today.options.first.date.has_value());
}

TEST(OptionsTest, HelpAndVersionArePrintedWithStatusZero) {
  for (const char* flag : {"-h", "--help"}) {
    const CommandLine line = Parse({flag});
    EXPECT_EQ(line.action, Action::kPrint) << flag;
    EXPECT_EQ(line.exitStatus, 0);
    EXPECT_NE(line.text.find("Usage: tessal"), std::string::npos) << line.text;
  }
  const CommandLine version = Parse({"--version"});
  EXPECT_EQ(version.action, Action::kPrint);
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.text, "tessal " TESSAL_VERSION "\n");
}

TEST(OptionsTest, HelpNamesEachOptionWithItsValueAndNothingRunOn) {
  const std::string help = Parse({"--help"}).text;
  // Each option on a line of its own: the names as written, the value's name, then what it does.
  for (const char* line : {
           "\n  -h, --help                  Print this help and exit\n",
           "\n  --seed N                    Puzzles from seed N, not the clock\n",
           "\n  --scale N                   Window N times 320 pixels wide",
           "\n  --headless                  No window: press the --keys and exit\n",
           "\n  --keys TEXT                 With --headless: the keys to press (escapes below)\n",
           "\n  --screenshot FILE.png       With --headless: write the final picture there\n",
       }) {
    EXPECT_NE(help.find(line), std::string::npos) << "no line" << line << "in:\n" << help;
  }
  EXPECT_EQ(help.find("Needs"), std::string::npos) << help;
  EXPECT_EQ(help.find(",--"), std::string::npos) << help;
  // The description stands apart from the usage line.
  EXPECT_NE(help.find("each one stands.\n\nUsage: tessal [OPTIONS]"), std::string::npos) << help;
}

TEST(OptionsTest, ErrorsSayWhatIsWrongInWords) {
  const std::string hint = " (usage: tessal [options]; see 'tessal --help')\n";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--scale"}, "--scale needs a value: --scale N"},
      {{"--seed"}, "--seed needs a value: --seed N"},
      {{"--headless", "--screenshot"}, "--screenshot needs a value: --screenshot FILE.png"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--seed", "3", "-x", "--bogus"}, "unknown option -x"},
      {{"stray", "words"}, "unexpected argument 'stray' (tessal takes only options)"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
      {{"--scale", "0"}, "--scale: '0' is not a whole number from 1 to 100"},
      {{"--keys", "2"}, "--keys requires --headless"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
  };
  for (const auto& [args, text] : cases) {
    EXPECT_EQ(Parse(args).text, "tessal: " + text + hint) << args.front();
  }
}

// Every way the command line can be wrong, with a word the one-line error must name.
TEST(OptionsTest, BadCommandLinesFailWithOneLineNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"stray"}, "stray"},
      {{"--seed"}, "--seed"},
      {{"--seed", "abc"}, "'abc'"},
      {{"--seed", "-1"}, "'-1'"},
      {{"--seed", "+7"}, "'+7'"},
      {{"--seed", "7x"}, "'7x'"},
      {{"--seed", "4294967296"}, "'4294967296'"},
      {{"--seed", ""}, "--seed"},
      {{"--seed", "1", "--seed", "2"}, "--seed"},
      {{"--scale", "0"}, "'0'"},
      {{"--scale", "-2"}, "--scale"},
      {{"--scale", "two"}, "'two'"},
      {{"--scale", std::to_string(kMaxScale + 1)}, "'101'"},
      {{"--scale", "99999999999999999999"}, "--scale"},
      {{"--keys", "2"}, "--headless"},
      {{"--screenshot", "a.png"}, "--headless"},
      {{"--headless", "--screenshot", ""}, "--screenshot"},
      {{"--headless", "--keys", "2\\q"}, "\\q"},
      {{"--headless", "--keys", "\\"}, "backslash"},
      {{"--headless", "--keys", "\\x4"}, "\\x"},
      {{"--headless", "--keys", "\\xg0"}, "\\x"},
      {{"--fullscreen=yes"}, "--fullscreen"},
      {{"--no-aspect=false"}, "--no-aspect"},
      {{"--headless=0"}, "--headless"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "]";
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, Action::kFail) << shown;
    EXPECT_EQ(line.exitStatus, kUsageExitStatus) << shown;
    EXPECT_EQ(line.text.rfind("tessal: ", 0), 0u) << shown << ": " << line.text;
    EXPECT_NE(line.text.find(c.named), std::string::npos) << shown << ": " << line.text;
    EXPECT_NE(line.text.find("tessal --help"), std::string::npos) << shown << ": " << line.text;
    ASSERT_FALSE(line.text.empty());
    EXPECT_EQ(line.text.find('\n'), line.text.size() - 1) << shown << ": " << line.text;
  }
}

TEST(OptionsTest, KeyEscapes) {
  struct Case {
    const char* text;
    std::vector<platform::Input> keys;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"2", Keys({"2"})},
      {"2c3", Keys({"2", "c", "3"})},
      {"\\r\\n", Keys({"\r", "\r"})},
      {"\\e", Keys({"\x1b"})},
      {"\\\\", Keys({"\\"})},
      {"\\\\e", Keys({"\\", "e"})},
      {"\\x1b\\x0D\\x41z", Keys({"\x1b", "\r", "A", "z"})},
      {"\\xff", {std::string(1, '\xff')}},
      {"\\x00", {std::string(1, '\0')}},
      {" \t", Keys({" ", "\t"})},
      // F1 to F9 as keys without a character code, 0 and 3Bh to 43h.
      {"\\F1", {std::string("\0\x3B", 2)}},
      {"2\\F9x", {"2", std::string("\0\x43", 2), "x"}},
      {"\\F10", {std::string("\0\x3B", 2), "0"}},
      // A click at a pixel of the picture, as it waits among the keys.
      {"\\m(0,0)", {platform::Click{{0, 0}}}},
      {"1\\m(319,199)2", {"1", platform::Click{{319, 199}}, "2"}},
      {"\\m(42,50)\\m(120,70)", {platform::Click{{42, 50}}, platform::Click{{120, 70}}}},
  };
  for (const auto& c : cases) {
    std::vector<platform::Input> keys = {"left over"};
    EXPECT_EQ(DecodeKeys(c.text, keys), "") << c.text;
    EXPECT_EQ(keys, c.keys) << c.text;
  }
  for (const char* bad :
       {"\\",        "2\\",       "\\q",        "\\E",       "\\x",        "\\x1",
        "\\x1g",     "\\0",       "\\F",        "\\F0",      "\\Fx",       "\\f1",
        "\\m",       "\\m(",      "\\m(1,2",    "\\m(1 ,2)", "\\m(320,0)", "\\m(0,200)",
        "\\m(-1,0)", "\\m(+1,0)", "\\m(1,2,3)", "\\m(1;2)",  "\\m()",      "\\m(99999999999,1)",
        "\\M(1,2)"}) {
    std::vector<platform::Input> keys = {"left over"};
    EXPECT_NE(DecodeKeys(bad, keys), "") << bad;
    EXPECT_TRUE(keys.empty()) << bad;
  }
}

TEST(OptionsTest, WritabilityCheckLeavesNothingBehindAndNothingChanged) {
  cli_test::TempDir dir;
  // A new file: writable, and not left behind.
  EXPECT_EQ(CheckWritable(dir / "new.png"), "");
  EXPECT_TRUE(dir.Files().empty());
  // An existing file keeps its content.
  cli_test::WriteFile(dir / "old.png", "keep me");
  EXPECT_EQ(CheckWritable(dir / "old.png"), "");
  EXPECT_EQ(cli_test::ReadFile(dir / "old.png"), "keep me");
  // What cannot be written.
  EXPECT_NE(CheckWritable(dir.path()), "");
  EXPECT_NE(CheckWritable(dir / "missing" / "a.png"), "");
  EXPECT_NE(CheckWritable(dir / "old.png" / "a.png"), "");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"old.png"});
}

TEST(OptionsTest, ReadCommandLineRejectsAnUnwritableScreenshotBeforeRunning) {
  cli_test::TempDir dir;
  const std::string missing = (dir / "no" / "a.png").string();
  std::vector<const char*> argv = {"tessal", "--headless", "--screenshot", missing.c_str()};
  const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(line.action, Action::kFail);
  EXPECT_EQ(line.exitStatus, kUsageExitStatus);
  EXPECT_NE(line.text.find(missing), std::string::npos) << line.text;

  const std::string fine = (dir / "a.png").string();
  argv[3] = fine.c_str();
  EXPECT_EQ(ReadCommandLine(static_cast<int>(argv.size()), argv.data()).action, Action::kRun);
  EXPECT_TRUE(dir.Files().empty());
}

}  // namespace
}  // namespace tessal::shell
