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

// Checks the command-line parser by calling it directly, without starting the program. A small
// helper puts the program name in front of the arguments and hands them to ParseOptions; the tests
// then compare the action chosen, the exit status, the text to print and the option values. Most
// tests are tables of cases run through one loop, with exact texts for help and errors. The last
// tests turn to the parts beside the parser: decoding key escapes, probing whether a file can be
// written, and the full reading of a command line that includes that probe.
CommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tessal");
  // The pointers refer to the strings in args, so they are collected after the insert, which moves
  // those strings. No closing null pointer is added; the count alone marks the end.
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// Each C string becomes one input, so "\r" is one key and not two. A key that contains a zero byte
// cannot go through here, as the C string would end at it; such keys are spelled as std::string
// with a length.
std::vector<platform::Input> Keys(std::initializer_list<const char*> keys) {
  return {keys.begin(), keys.end()};
}

TEST(OptionsTest, NoArgumentsIsTheProgramAsItIs) {
  const CommandLine line = Parse({});
  ASSERT_EQ(line.action, Action::kRun);
  EXPECT_EQ(line.exitStatus, 0);
  EXPECT_FALSE(line.options.seed.has_value());
  // 0 lies outside the range --scale accepts, which starts at 1, so it can only mean that no scale
  // was given.
  EXPECT_EQ(line.options.scale, 0);
  EXPECT_FALSE(line.options.fullscreen);
  // The one switch here that is on by default; --no-aspect turns it off.
  EXPECT_TRUE(line.options.aspect);
  EXPECT_FALSE(line.options.headless);
  EXPECT_TRUE(line.options.keys.empty());
  EXPECT_TRUE(line.options.screenshot.empty());
}

TEST(OptionsTest, ValuesReachTheOptions) {
  // Mixes the two ways to give a value, "--seed N" and "--scale=N". The seed is 2^32 - 1, the
  // largest that is accepted.
  const CommandLine line =
      Parse({"--seed", "4294967295", "--scale=3", "--fullscreen", "--no-aspect", "--headless",
             "--keys", "2a\\r\\e", "--screenshot", "out.png"});
  ASSERT_EQ(line.action, Action::kRun) << line.text;
  EXPECT_EQ(line.options.seed, 4294967295u);
  EXPECT_EQ(line.options.scale, 3);
  EXPECT_TRUE(line.options.fullscreen);
  EXPECT_FALSE(line.options.aspect);
  EXPECT_TRUE(line.options.headless);
  // The C++ literal stands for the text 2a\r\e, which decodes to four keys: two plain characters,
  // carriage return and escape.
  EXPECT_EQ(line.options.keys, Keys({"2", "a", "\r", "\x1b"}));
  EXPECT_EQ(line.options.screenshot, "out.png");
}

TEST(OptionsTest, BoundaryValuesAreTaken) {
  // seed is optional so that a case about --scale can also check that no seed appeared, and scale
  // is 0 where only a seed is given.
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
    // Reads args[0] and args[1] for the message, so each case in this table needs at least two
    // arguments.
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
  // The dated cases follow n * 7919 mod 48000 + 1, with n the days since 2026-01-01. For
  // 2027-01-01 n is 365: 2890435 mod 48000 is 10435, so puzzle 10436. For 2028-02-29 n is 365 +
  // 365 + 31 + 28 = 789, which gives 8092. No choice at all gives 0, and 00042 is read as decimal
  // 42, not octal 34.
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
    // The empty command line is one of the cases, so args[0] must not be read without the check.
    EXPECT_EQ(ChosenPuzzle(line.options.first), c.puzzle) << (c.args.empty() ? "" : c.args[0]);
  }
  // Today's number changes with the clock, so only the choice itself is checked: daily is set and
  // no date is filled in.
  const CommandLine today = Parse({"--daily"});
  ASSERT_EQ(today.action, Action::kRun);
  EXPECT_TRUE(today.options.first.daily);
  EXPECT_FALSE(today.options.first.date.has_value());
}

TEST(OptionsTest, CommandValuesReachTheirOptions) {
  // --puzzle takes several values up to the next option and may be repeated, unlike --seed of the
  // game. The upper case in Letter and .SVG checks that paper and file ending are matched without
  // regard to case.
  const CommandLine sheets = Parse({"print", "--puzzle", "3", "1", "--puzzle", "48000",
                                    "--per-page", "2", "--paper", "Letter", "-o", "a.SVG"});
  ASSERT_EQ(sheets.action, Action::kSheets) << sheets.text;
  // The order is the one given on the command line, neither sorted nor grouped.
  EXPECT_EQ(sheets.sheets.puzzles, (std::vector<int>{3, 1, 48000}));
  EXPECT_EQ(sheets.sheets.perPage, 2);
  EXPECT_EQ(sheets.sheets.paper, PrintOptions::Paper::kLetter);
  EXPECT_EQ(sheets.sheets.format, PrintOptions::Format::kSvg);
  // The ending decides the format, but the name itself keeps its spelling.
  EXPECT_EQ(sheets.sheets.output, "a.SVG");
  EXPECT_FALSE(sheets.sheets.grade.has_value());
  EXPECT_TRUE(sheets.sheets.solutions);
  EXPECT_FALSE(Parse({"print", "--no-solutions", "-o", "a.pdf"}).sheets.solutions);

  const CommandLine graded =
      Parse({"print", "--count", "7", "--seed", "9", "--grade", "hard", "-o", "a.pdf"});
  ASSERT_EQ(graded.action, Action::kSheets) << graded.text;
  EXPECT_EQ(graded.sheets.count, 7);
  EXPECT_EQ(graded.sheets.seed, 9u);
  EXPECT_EQ(graded.sheets.grade, model::Grade::kHard);
  // Neither --per-page nor --paper was given here, so this and the next check show the defaults.
  EXPECT_EQ(graded.sheets.perPage, 4);
  EXPECT_EQ(graded.sheets.paper, PrintOptions::Paper::kA4);

  const CommandLine none = Parse({"explain"});
  ASSERT_EQ(none.action, Action::kExplain) << none.text;
  EXPECT_TRUE(none.explain.choice.daily);  // the puzzle of the day when nothing is named
  EXPECT_FALSE(none.explain.json);
  const CommandLine seed = Parse({"explain", "--seed", "4294967295", "--json"});
  ASSERT_EQ(seed.action, Action::kExplain) << seed.text;
  EXPECT_EQ(seed.explain.seed, 4294967295u);
  // Naming a seed switches off the puzzle of the day, which is the choice only when nothing else
  // is named.
  EXPECT_FALSE(seed.explain.choice.daily);
  EXPECT_TRUE(seed.explain.json);
  const CommandLine dated = Parse({"explain", "--daily", "--date", "2027-01-01"});
  ASSERT_EQ(dated.action, Action::kExplain) << dated.text;
  // The slashes are chrono's date operators, which build the calendar date 2027-01-01; nothing is
  // divided.
  EXPECT_EQ(dated.explain.choice.date, std::chrono::year{2027} / 1 / 1);
  EXPECT_EQ(Parse({"explain", "--puzzle", "48000"}).explain.choice.puzzle, 48000);
}

TEST(OptionsTest, HelpAndVersionArePrintedWithStatusZero) {
  for (const char* flag : {"-h", "--help"}) {
    const CommandLine line = Parse({flag});
    // Help is an action of its own that carries its text, so the parser prints nothing itself and
    // the test can read the result.
    EXPECT_EQ(line.action, Action::kPrint) << flag;
    EXPECT_EQ(line.exitStatus, 0);
    EXPECT_NE(line.text.find("Usage: tessal"), std::string::npos) << line.text;
  }
  const CommandLine version = Parse({"--version"});
  EXPECT_EQ(version.action, Action::kPrint);
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.text, "tessal " TESSAL_VERSION "\n");
}

// Splits at each newline and keeps empty lines: "a\n\nb" gives "a", "", "b". A newline at the very
// end adds no empty line, so "a\n" gives only "a".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // After the loop start lies just past the last newline, or at 0 if there was none.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  // Takes the rest of a text that does not end in a newline.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The help of the game and of each command, line by line from the top to the end of the option
// list (and, for the game, the commands): its description, the usage line, each option on a line
// of its own with its names as written and its value named once, nothing run on after it.
TEST(OptionsTest, EveryHelpNamesEachOptionWithItsValueOnALineOfItsOwn) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
      {{"--help"},
       {
           "Tessal generator: five chess pieces are hidden on the board, every square shows",
           "how many of them attack it, and you find where each one stands.",
           "",
           "Usage: tessal [OPTIONS] [COMMAND]",
           "",
           "Options:",
           "  -h, --help                  Print this help and exit",
           "  --version                   Print the version and exit",
           "  --seed N                    Puzzles from seed N, not the clock",
           "  --scale N                   Window N times 320 pixels wide",
           "  --fullscreen                Start in fullscreen (F11 toggles)",
           "  --no-aspect                 Square pixels instead of 4:3",
           "  --headless                  No window: press the --keys and exit",
           "  --keys TEXT                 With --headless: the keys to press (escapes below)",
           "  --screenshot FILE.png       With --headless: write the final picture there",
           "  --puzzle N                  Start with puzzle N (1 to 48000)",
           "  --daily                     Start with the puzzle of the day",
           "  --date YYYY-MM-DD           With --daily: that day's puzzle, not today's",
           "  --grade LEVEL               Start with the first puzzle of this grade",
           "  --record FILE               Keep the record in FILE",
           "  --no-record                 Keep no record of this game",
           "",
           "Commands:",
           "  print                       Write puzzles to solve on paper",
           "  explain                     Work a puzzle out step by step from its counts, and "
           "grade it",
           "  stats                       Show the figures of the record of play",
           "",
       }},
      {{"print", "--help"},
       {
           "Write puzzles to solve on paper",
           "",
           "Usage: tessal print [OPTIONS]",
           "",
           "Options:",
           "  -h, --help                  Print this help and exit",
           "  --count N                   N puzzles from the generator",
           "  --puzzle N                  These puzzles (1 to 48000)",
           "  --daily                     The puzzle of the day",
           "  --date YYYY-MM-DD           With --daily: that day's puzzle, not today's",
           "  --seed S                    Puzzles from seed S, not the clock",
           "  --grade LEVEL               Only the generator's puzzles of this grade",
           "  --per-page N                Puzzles on each page: 1, 2, 4 or 6 (4)",
           "  --paper SIZE                a4 or letter (a4)",
           "  --no-solutions              Leave out the solutions (a sheet to hand out)",
           "  -o, --output FILE           The file: FILE.pdf, FILE.svg or FILE.png",
           "",
       }},
      {{"explain", "--help"},
       {
           "Work a puzzle out step by step from its counts, and grade it",
           "",
           "Usage: tessal explain [OPTIONS]",
           "",
           "Options:",
           "  -h, --help                  Print this help and exit",
           "  --puzzle N                  Puzzle number N (1 to 48000)",
           "  --daily                     The puzzle of the day (the default)",
           "  --seed S                    The first puzzle of seed S",
           "  --date YYYY-MM-DD           With --daily: that day's puzzle, not today's",
           "  --json                      One JSON document for tools",
           "",
       }},
      {{"stats", "--help"},
       {
           "Show the figures of the record of play",
           "",
           "Usage: tessal stats [OPTIONS]",
           "",
           "Options:",
           "  -h, --help                  Print this help and exit",
           "  --json                      The figures as one JSON document",
           "  --record FILE               The record file instead of the usual one",
           "  --share                     The line to share about the puzzle of the day",
           "  --date YYYY-MM-DD           With --share: that day's line, not today's",
           "",
       }},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    ASSERT_EQ(line.action, Action::kPrint) << c.args.front();
    EXPECT_EQ(line.exitStatus, 0);
    std::vector<std::string> lines = Lines(line.text);
    // The expected lines cover only the top of the help, so more must follow. It also means the
    // resize below can only cut, never pad a short help with empty lines.
    ASSERT_GT(lines.size(), c.lines.size()) << line.text;
    // Drops what comes after the option or command list, so that part can change without touching
    // this table.
    lines.resize(c.lines.size());
    EXPECT_EQ(lines, c.lines) << line.text;
  }
}

// One wording for the errors of every command: the line names the problem as a person would say
// it, with the option as written, then the command's usage.
TEST(OptionsTest, ErrorsSayWhatIsWrongInWords) {
  // Each command has its own closing part, with the newline that ends the message. The cases add
  // it to their own words, so the whole text is compared and an error that points to the wrong
  // command's help fails.
  const std::string game = " (usage: tessal [options]; see 'tessal --help')\n";
  const std::string print = " (usage: tessal print [options] -o FILE; see 'tessal print --help')\n";
  const std::string explain = " (usage: tessal explain [options]; see 'tessal explain --help')\n";
  const std::string stats = " (usage: tessal stats [options]; see 'tessal stats --help')\n";
  // Where a command line has several problems, the first one is reported: with -x before --bogus,
  // only -x is named. Once a command is recognised its own usage is shown, even if the problem is
  // a game option placed before it, as in "--seed 2 print".
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"--scale"}, "--scale needs a value: --scale N" + game},
      {{"--seed"}, "--seed needs a value: --seed N" + game},
      {{"--headless", "--screenshot"}, "--screenshot needs a value: --screenshot FILE.png" + game},
      {{"--bogus"}, "unknown option --bogus" + game},
      {{"--seed", "3", "-x", "--bogus"}, "unknown option -x" + game},
      {{"stray", "words"}, "unexpected argument 'stray'" + game},
      {{"--seed", "1", "--seed", "2"}, "--seed is given more than once" + game},
      {{"--scale", "0"}, "--scale: '0' is not a whole number from 1 to 100" + game},
      {{"--keys", "2"}, "--keys requires --headless" + game},
      {{"--fullscreen=yes"}, "--fullscreen takes no value" + game},
      {{"--daily", "--date", ""}, "--date: '' is not a date written YYYY-MM-DD" + game},
      {{"print"}, "--output is required" + print},
      {{"print", "--per-page", "3", "-o", "a.pdf"},
       "--per-page: '3' is not one of 1, 2, 4, 6" + print},
      {{"print", "--paper", "a5", "-o", "a.pdf"}, "--paper: 'a5' is not one of a4, letter" + print},
      {{"print", "--grade", "hardest", "-o", "a.pdf"},
       "--grade: 'hardest' is not one of easy, medium, hard, expert" + print},
      {{"print", "--count", "0", "-o", "a.pdf"},
       "--count: '0' is not a whole number from 1 to 1000" + print},
      {{"print", "stray", "-o", "a.pdf"}, "unexpected argument 'stray'" + print},
      {{"print", "print", "-o", "a.pdf"}, "unexpected argument 'print'" + print},
      {{"print", "print", "print", "-o", "a.pdf"}, "unexpected argument 'print'" + print},
      {{"print", "explain", "-o", "a.pdf"}, "unexpected argument 'explain'" + print},
      {{"print", "--scale", "2", "-o", "a.pdf"}, "unknown option --scale" + print},
      {{"--seed", "2", "print", "-o", "a.pdf"},
       "--seed is an option of the game, not of print" + print},
      {{"print", "-o", "a.doc"}, "-o: 'a.doc' does not end in .pdf, .svg or .png" + print},
      {{"explain", "--seed"}, "--seed needs a value: --seed S" + explain},
      {{"explain", "--json=no"}, "--json takes no value" + explain},
      {{"explain", "--puzzle", "1", "--daily"}, "--puzzle excludes --daily" + explain},
      {{"explain", "--puzzle", "0"},
       "--puzzle: '0' is not a whole number from 1 to 48000" + explain},
      {{"explain", "--daily", "--date", ""},
       "--date: '' is not a date written YYYY-MM-DD" + explain},
      {{"explain", "explain"}, "unexpected argument 'explain'" + explain},
      {{"explain", "--bogus"}, "unknown option --bogus" + explain},
      {{"--grade", "hardest"},
       "--grade: 'hardest' is not one of easy, medium, hard, expert" + game},
      {{"--record", ""}, "--record: the file name is empty" + game},
      {{"--record", "a", "--no-record"}, "--record excludes --no-record" + game},
      {{"stats", "--share", "--json"}, "--json excludes --share" + stats},
      {{"stats", "--date", "2026-01-01"}, "--date requires --share" + stats},
      {{"stats", "--share", "--date", ""}, "--date: '' is not a date written YYYY-MM-DD" + stats},
      {{"stats", "--record", ""}, "--record: the file name is empty" + stats},
      {{"stats", "stats"}, "unexpected argument 'stats'" + stats},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, Action::kFail) << c.line;
    EXPECT_EQ(line.exitStatus, kUsageExitStatus) << c.line;
    // Full equality, so extra words or a second line fail as well.
    EXPECT_EQ(line.text, "tessal: " + c.line);
  }
}

// Every way the command line can be wrong, with a word the one-line error must name.
TEST(OptionsTest, BadCommandLinesFailWithOneLineNamingTheProblem) {
  // named is the piece of text the error must contain: the option for a missing value or a misused
  // switch, the quoted value for one that cannot be read, or the option that another one requires.
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  // Numbers must be plain digits: a sign, a trailing letter or an empty value is refused.
  // 4294967296 is one more than the largest seed, '101' one more than kMaxScale, and the twenty
  // nines exceed even 64 bits, so overflow has to be an error and not wrap round to an accepted
  // value.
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
    // The brackets make an empty argument visible in a failure, as in [--seed][].
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "]";
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, Action::kFail) << shown;
    EXPECT_EQ(line.exitStatus, kUsageExitStatus) << shown;
    EXPECT_EQ(line.text.rfind("tessal: ", 0), 0u) << shown << ": " << line.text;
    EXPECT_NE(line.text.find(c.named), std::string::npos) << shown << ": " << line.text;
    // None of these cases names a command, so each error must point to the help of the game.
    EXPECT_NE(line.text.find("tessal --help"), std::string::npos) << shown << ": " << line.text;
    // Needed for the next check: on an empty text find gives npos, and size() - 1 wraps round to
    // the same value, so the two would compare equal.
    ASSERT_FALSE(line.text.empty());
    // The first newline is the last character, which means exactly one line.
    EXPECT_EQ(line.text.find('\n'), line.text.size() - 1) << shown << ": " << line.text;
  }
}

TEST(OptionsTest, KeyEscapes) {
  // text is what the user types after --keys; the C++ literals double each backslash.
  struct Case {
    const char* text;
    std::vector<platform::Input> keys;
  };
  // Both \r and \n become a carriage return. An escape takes a fixed length: \x reads two hex
  // digits, so \x41z is "A" and "z", and \F reads one digit, so \F10 is F1 followed by "0". An
  // escaped backslash is finished before the next character is read, so \\e is a backslash and a
  // plain e. Function keys are two bytes starting with zero, from 3Bh for F1 to 3Bh + 8 = 43h for
  // F9, hence the explicit length 2.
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
      // A right click, the player's mark; the same pixels as a click.
      {"\\M(0,0)", {platform::RightClick{{0, 0}}}},
      {"\\m(99,43)\\M(319,199)2",
       {platform::Click{{99, 43}}, platform::RightClick{{319, 199}}, "2"}},
  };
  for (const auto& c : cases) {
    // The list starts with an entry so that the test notices if DecodeKeys adds to old keys
    // instead of replacing them.
    std::vector<platform::Input> keys = {"left over"};
    // An empty result means success; otherwise the returned text is the error.
    EXPECT_EQ(DecodeKeys(c.text, keys), "") << c.text;
    EXPECT_EQ(keys, c.keys) << c.text;
  }
  // Escapes are case-sensitive, so \E and \f1 are refused while \m and \M are different clicks.
  // Click positions must be plain digits within 0 to 319 and 0 to 199, written without spaces or
  // signs and closed by a bracket.
  for (const char* bad :
       {"\\",        "2\\",        "\\q",        "\\E",       "\\x",        "\\x1",
        "\\x1g",     "\\0",        "\\F",        "\\F0",      "\\Fx",       "\\f1",
        "\\m",       "\\m(",       "\\m(1,2",    "\\m(1 ,2)", "\\m(320,0)", "\\m(0,200)",
        "\\m(-1,0)", "\\m(+1,0)",  "\\m(1,2,3)", "\\m(1;2)",  "\\m()",      "\\m(99999999999,1)",
        "\\M",       "\\M(320,0)", "\\M(0,200)", "\\M(1,2",   "\\M()"}) {
    std::vector<platform::Input> keys = {"left over"};
    EXPECT_NE(DecodeKeys(bad, keys), "") << bad;
    // A failure leaves no keys at all, not even the good ones read before it, as the 2 in "2\".
    EXPECT_TRUE(keys.empty()) << bad;
  }
}

TEST(OptionsTest, WritabilityCheckLeavesNothingBehindAndNothingChanged) {
  cli_test::TempDir dir;
  // A new file: writable, and not left behind.
  EXPECT_EQ(CheckWritable(dir / "new.png"), "");
  // Finding out whether a new file can be written may mean creating it, so the directory must be
  // empty again afterwards.
  EXPECT_TRUE(dir.Files().empty());
  // An existing file keeps its content.
  cli_test::WriteFile(dir / "old.png", "keep me");
  EXPECT_EQ(CheckWritable(dir / "old.png"), "");
  EXPECT_EQ(cli_test::ReadFile(dir / "old.png"), "keep me");
  // What cannot be written.
  EXPECT_NE(CheckWritable(dir.path()), "");
  // The parent directory does not exist here, and in the next line the parent is an ordinary file.
  EXPECT_NE(CheckWritable(dir / "missing" / "a.png"), "");
  EXPECT_NE(CheckWritable(dir / "old.png" / "a.png"), "");
  // Checked at the end to cover all the probes: the failed ones made no "missing" directory and
  // the existing file is still there.
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"old.png"});
}

// Goes through ReadCommandLine, not the Parse helper, because this call is the one that also
// checks that the screenshot can be written.
TEST(OptionsTest, ReadCommandLineRejectsAnUnwritableScreenshotBeforeRunning) {
  cli_test::TempDir dir;
  const std::string missing = (dir / "no" / "a.png").string();
  // argv keeps only the pointer, so missing has to outlive the call below, as fine must in the
  // second half.
  std::vector<const char*> argv = {"tessal", "--headless", "--screenshot", missing.c_str()};
  const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(line.action, Action::kFail);
  EXPECT_EQ(line.exitStatus, kUsageExitStatus);
  // The message names the full path, so the user can see which file was refused.
  EXPECT_NE(line.text.find(missing), std::string::npos) << line.text;

  const std::string fine = (dir / "a.png").string();
  // Index 3 is the screenshot's value; the rest of the command line stays the same, so only the
  // path can account for the different result.
  argv[3] = fine.c_str();
  EXPECT_EQ(ReadCommandLine(static_cast<int>(argv.size()), argv.data()).action, Action::kRun);
  // The accepted path was only probed: no screenshot exists until a run writes one.
  EXPECT_TRUE(dir.Files().empty());
}

}  // namespace
}  // namespace tessal::shell
