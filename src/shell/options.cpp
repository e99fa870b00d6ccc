// The command line: reads the program's arguments into the options of one run.
#include "shell/options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "model/puzzle_number.h"
#include "shell/key_escapes.h"

namespace tessal::shell {

std::optional<std::uint64_t> WholeNumber(const std::string& text, std::uint64_t least,
                                         std::uint64_t most) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < least || value > most) return std::nullopt;
  return value;
}

std::optional<std::chrono::year_month_day> DateOf(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = WholeNumber(text.substr(0, 4), 1, 9999);
  const auto m = WholeNumber(text.substr(5, 2), 1, 12);
  const auto d = WholeNumber(text.substr(8, 2), 1, 31);
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(*y)},
                                         std::chrono::month{static_cast<unsigned>(*m)},
                                         std::chrono::day{static_cast<unsigned>(*d)}};
  if (!date.ok()) return std::nullopt;
  return date;
}

namespace {

constexpr char kUsageHint[] = "usage: tessal [options]; see 'tessal --help'";
constexpr char kPrintUsageHint[] =
    "usage: tessal print [options] -o FILE; see 'tessal print --help'";

constexpr char kDescription[] =
    "Tessal generator: five chess pieces are hidden on the board, every square shows\n"
    "how many of them attack it, and you find where each one stands.";

constexpr char kFooter[] =
    "With no options the program opens its window and starts with the graphics\n"
    "adapter menu; the puzzles come from the clock.\n"
    "\n"
    "Every puzzle has a number from 1 to 48000, shown in the window's title. --puzzle N\n"
    "starts with puzzle N; --daily starts with the puzzle of the day, the same for every\n"
    "player on a date (--date YYYY-MM-DD takes that day's instead of today's). After\n"
    "it the puzzles come from --seed or the clock as usual.\n"
    "\n"
    "'tessal print' writes puzzles to solve on paper as PDF, SVG or PNG, with a page of\n"
    "solutions; see 'tessal print --help'.\n"
    "\n"
    "--headless runs without a window and presses the keys of --keys one after\n"
    "another. When they are used up, or a key ends the program, the final picture is\n"
    "written to the --screenshot file (a 320x200 PNG) and tessal exits with status 0.\n"
    "--keys and --screenshot work only with --headless; --scale, --fullscreen and\n"
    "--no-aspect change nothing there.\n"
    "\n"
    "Each character of --keys is one key; these escapes stand for other keys:\n"
    "  \\r or \\n  Enter (shows the hidden pieces)\n"
    "  \\e        Esc (ends the program)\n"
    "  \\\\        a backslash\n"
    "  \\xHH      the character of hex code HH\n"
    "  \\F1       F1, the help screen\n"
    "  \\F2       F2, the next hint (\\F3 to \\F9: those function keys)\n"
    "  \\m(X,Y)   a click at pixel X,Y of the 320x200 picture (0,0 the top left)\n"
    "\n"
    "Examples: tessal --headless --seed 7 --keys 2 --screenshot puzzle.png\n"
    "          tessal --headless --seed 7 --keys '\\m(160,110)\\F1' --screenshot help.png\n"
    "(the second is a click on the menu's second adapter group, then the help screen)\n"
    "\n"
    "An unknown option or a bad value ends tessal with status 2 before anything is\n"
    "drawn or written.";

constexpr char kPrintDescription[] =
    "Writes puzzles to solve on paper: each puzzle's number, its board with the count\n"
    "of every square, and after the puzzles their solutions (unless --no-solutions).";

constexpr char kPrintFooter[] =
    "The puzzles are --count N from the generator (from --seed, else the clock),\n"
    "exactly the puzzles the game gives in that order, or the puzzles named with\n"
    "--puzzle (one or more numbers from 1 to 48000), or the puzzle of the day (--daily,\n"
    "--date YYYY-MM-DD for another day's). With none of them: one puzzle.\n"
    "--grade LEVEL keeps only the generator's puzzles of that grade (easy, medium,\n"
    "hard or expert, as tessal explain grades them), skipping the others; about one\n"
    "puzzle in 200 is expert, so those take a while to draw.\n"
    "\n"
    "The ending of FILE chooses the format: .pdf, .svg or .png. An SVG or PNG file is\n"
    "one picture with the pages one under another. An existing file is replaced only\n"
    "when the new one is complete.\n"
    "\n"
    "Example: tessal print --count 6 --per-page 6 --seed 7 -o puzzles.pdf";

CLI::Validator WholeNumberCheck(std::uint64_t least, std::uint64_t most) {
  const std::string range =
      "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        if (WholeNumber(text, least, most)) return {};
        return "'" + text + "' is not " + range;
      },
      "");
}

CLI::Validator KeysCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::vector<platform::Input> keys;
        return DecodeKeys(text, keys);
      },
      "");
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The library's help with the option names as they are written ("-h, --help") and each option's
// value named once, with nothing else run on after it.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    std::string names = CLI::Formatter::make_option_name(option, positional);
    for (std::size_t at = names.find(','); at != std::string::npos; at = names.find(',', at + 2)) {
      names.insert(at + 1, " ");
    }
    return names;
  }
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_type_size() != 0 ? " " + option->get_type_name() : "";
  }
  // An empty line between the description and the usage line.
  std::string make_description(const CLI::App* app) const override {
    std::string text = CLI::Formatter::make_description(app);
    return text.empty() ? text : text + "\n";
  }
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The library's words reworded as a person would say them, naming the option as it is written.
std::string Reworded(std::string problem) {
  const std::string override = " was given a disallowed flag override";
  if (problem.size() > override.size() && EndsWith(problem, override)) {
    return "--" + problem.substr(0, problem.size() - override.size()) + " takes no value";
  }
  // "--scale: 1 required N missing"
  const std::size_t colon = problem.find(": 1 required ");
  if (colon != std::string::npos && EndsWith(problem, " missing")) {
    const std::size_t value = colon + std::string(": 1 required ").size();
    const std::string name = problem.substr(0, colon);
    return name + " needs a value: " + name + " " +
           problem.substr(value, problem.size() - value - std::string(" missing").size());
  }
  // "--seed: At Most 1 required but received 2"
  const std::size_t most = problem.find(": At Most 1 required but received ");
  if (most != std::string::npos) return problem.substr(0, most) + " is given more than once";
  return problem;
}

CommandLine Fail(const std::string& problem, const char* hint = kUsageHint) {
  CommandLine line;
  line.action = CommandLine::Action::kFail;
  line.text = "tessal: " + OneLine(problem) + " (" + hint + ")\n";
  line.exitStatus = kUsageExitStatus;
  return line;
}

CommandLine Print(std::string text) {
  CommandLine line;
  line.action = CommandLine::Action::kPrint;
  if (text.empty() || text.back() != '\n') text.push_back('\n');
  line.text = std::move(text);
  return line;
}

CLI::Validator DateCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (DateOf(text)) return {};
        return "'" + text + "' is not a date written YYYY-MM-DD";
      },
      "");
}

std::optional<PrintOptions::Format> FormatOf(const std::string& path) {
  const auto dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return std::nullopt;
  std::string ending = path.substr(dot + 1);
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending == "pdf") return PrintOptions::Format::kPdf;
  if (ending == "svg") return PrintOptions::Format::kSvg;
  if (ending == "png") return PrintOptions::Format::kPng;
  return std::nullopt;
}

}  // namespace

std::string VersionText() {
  return std::string("tessal ") + TESSAL_VERSION;
}

CommandLine ParseOptions(int argc, const char* const* argv) {
  CLI::App app(kDescription, "tessal");
  app.formatter(std::make_shared<HelpFormatter>());
  app.footer(kFooter);
  app.set_help_flag("-h,--help", "Print this help and exit");
  // A flag is switched on by its name alone; "--fullscreen=no" is an error, not a way to say no.
  app.option_defaults()->disable_flag_override();
  app.set_version_flag("--version", VersionText(), "Print the version and exit");

  std::string seedText;
  std::string scaleText;
  std::string keysText;
  Options options;
  auto* seed = app.add_option("--seed", seedText, "Puzzles from seed N, not the clock")
                   ->type_name("N")
                   ->check(WholeNumberCheck(0, std::numeric_limits<std::uint32_t>::max()));
  auto* scale = app.add_option("--scale", scaleText, "Window N times 320 pixels wide")
                    ->type_name("N")
                    ->check(WholeNumberCheck(1, kMaxScale));
  app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (F11 toggles)");
  bool squarePixels = false;
  app.add_flag("--no-aspect", squarePixels, "Square pixels instead of 4:3");
  auto* headless =
      app.add_flag("--headless", options.headless, "No window: press the --keys and exit");
  auto* keys =
      app.add_option("--keys", keysText, "With --headless: the keys to press (escapes below)")
          ->type_name("TEXT")
          ->check(KeysCheck())
          ->needs(headless);
  app.add_option("--screenshot", options.screenshot,
                 "With --headless: write the final picture there")
      ->type_name("FILE.png")
      ->needs(headless);
  std::string puzzleText;
  std::string dateText;
  auto* puzzle = app.add_option("--puzzle", puzzleText, "Start with puzzle N (1 to 48000)")
                     ->type_name("N")
                     ->check(WholeNumberCheck(1, model::kPuzzleCount));
  auto* daily = app.add_flag("--daily", options.first.daily, "Start with the puzzle of the day")
                    ->excludes(puzzle);
  auto* date = app.add_option("--date", dateText, "With --daily: that day's puzzle, not today's")
                   ->type_name("YYYY-MM-DD")
                   ->check(DateCheck())
                   ->needs(daily);
  std::vector<std::string> gradeNames;
  for (int g = 0; g < model::kGradeCount; ++g) {
    gradeNames.emplace_back(model::GradeName(static_cast<model::Grade>(g)));
  }
  std::string firstGradeText;
  app.add_option("--grade", firstGradeText, "Start with the first puzzle of this grade")
      ->type_name("LEVEL")
      ->check(CLI::IsMember(gradeNames))
      ->excludes(puzzle)
      ->excludes(daily);
  auto* recordFile =
      app.add_option("--record", options.record, "Keep the record in FILE")->type_name("FILE");
  app.add_flag("--no-record", options.noRecord, "Keep no record of this game")
      ->excludes(recordFile);

  // tessal print: the puzzle sheets.
  PrintOptions sheets;
  auto* print = app.add_subcommand("print", "Write puzzles to solve on paper (print --help)");
  print->footer(std::string(kPrintDescription) + "\n\n" + kPrintFooter);
  std::string countText;
  std::vector<std::string> printPuzzleTexts;
  std::string printSeedText;
  std::string printDateText;
  std::string perPageText;
  std::string paperText;
  std::string gradeText;
  auto* count = print->add_option("--count", countText, "N puzzles from the generator")
                    ->type_name("N")
                    ->check(WholeNumberCheck(1, kMaxPrintCount));
  auto* printPuzzles = print->add_option("--puzzle", printPuzzleTexts, "These puzzles (1 to 48000)")
                           ->type_name("N")
                           ->check(WholeNumberCheck(1, model::kPuzzleCount))
                           ->excludes(count);
  auto* printDaily = print->add_flag("--daily", sheets.daily.daily, "The puzzle of the day")
                         ->excludes(count)
                         ->excludes(printPuzzles);
  print->add_option("--date", printDateText, "With --daily: that day's puzzle, not today's")
      ->type_name("YYYY-MM-DD")
      ->check(DateCheck())
      ->needs(printDaily);
  print->add_option("--seed", printSeedText, "Puzzles from seed S, not the clock")
      ->type_name("S")
      ->check(WholeNumberCheck(0, std::numeric_limits<std::uint32_t>::max()))
      ->excludes(printPuzzles)
      ->excludes(printDaily);
  print->add_option("--grade", gradeText, "Only the generator's puzzles of this grade")
      ->type_name("LEVEL")
      ->check(CLI::IsMember(gradeNames))
      ->excludes(printPuzzles)
      ->excludes(printDaily);
  print->add_option("--per-page", perPageText, "Puzzles on each page: 1, 2, 4 or 6 (4)")
      ->type_name("N")
      ->check(CLI::IsMember({"1", "2", "4", "6"}));
  print->add_option("--paper", paperText, "a4 or letter (a4)")
      ->type_name("SIZE")
      ->check(CLI::IsMember({"a4", "letter"}, CLI::ignore_case));
  bool noSolutions = false;
  print->add_flag("--no-solutions", noSolutions, "Leave out the solutions (a sheet to hand out)");
  print->add_option("-o,--output", sheets.output, "The file: FILE.pdf, FILE.svg or FILE.png")
      ->type_name("FILE")
      ->required();

  // What the library does not know is named here, the first one as it was written.
  app.allow_extras();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return Print(*print ? print->help("tessal") : app.help());
  } catch (const CLI::CallForVersion& e) {
    return Print(e.what());
  } catch (const CLI::ParseError& e) {
    return Fail(Reworded(e.what()), *print ? kPrintUsageHint : kUsageHint);
  }

  if (*print) {
    for (const CLI::Option* option : app.get_options()) {
      if (option->count() > 0) {
        return Fail(option->get_name() + " is an option of the game, not of print",
                    kPrintUsageHint);
      }
    }
    if (!countText.empty())
      sheets.count = static_cast<int>(*WholeNumber(countText, 1, kMaxPrintCount));
    for (const auto& text : printPuzzleTexts) {
      sheets.puzzles.push_back(static_cast<int>(*WholeNumber(text, 1, model::kPuzzleCount)));
    }
    if (sheets.puzzles.size() > static_cast<std::size_t>(kMaxPrintCount)) {
      return Fail("--puzzle: at most " + std::to_string(kMaxPrintCount) + " puzzles",
                  kPrintUsageHint);
    }
    if (!printDateText.empty()) sheets.daily.date = DateOf(printDateText);
    if (!printSeedText.empty()) {
      sheets.seed = static_cast<std::uint32_t>(
          *WholeNumber(printSeedText, 0, std::numeric_limits<std::uint32_t>::max()));
    }
    if (!perPageText.empty()) sheets.perPage = std::stoi(perPageText);
    model::Grade grade{};
    if (model::GradeFromName(gradeText, grade)) sheets.grade = grade;
    std::string paper = paperText;
    for (char& c : paper) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (paper == "letter") sheets.paper = PrintOptions::Paper::kLetter;
    sheets.solutions = !noSolutions;
    const auto format = FormatOf(sheets.output);
    if (!format) {
      return Fail("-o: '" + sheets.output + "' does not end in .pdf, .svg or .png",
                  kPrintUsageHint);
    }
    sheets.format = *format;
    CommandLine line;
    line.action = CommandLine::Action::kSheets;
    line.sheets = std::move(sheets);
    return line;
  }
  if (!app.remaining().empty()) {
    const std::string first = app.remaining().front();
    if (first.size() > 1 && first[0] == '-') return Fail("unknown option " + first);
    return Fail("unexpected argument '" + first + "' (tessal takes only options)");
  }

  if (*seed) {
    options.seed = static_cast<std::uint32_t>(
        *WholeNumber(seedText, 0, std::numeric_limits<std::uint32_t>::max()));
  }
  if (*scale) options.scale = static_cast<int>(*WholeNumber(scaleText, 1, kMaxScale));
  options.aspect = !squarePixels;
  if (*keys) {
    DecodeKeys(keysText, options.keys);
  }
  if (app.count("--screenshot") > 0 && options.screenshot.empty()) {
    return Fail("--screenshot: the file name is empty");
  }
  if (*puzzle) {
    options.first.puzzle = static_cast<int>(*WholeNumber(puzzleText, 1, model::kPuzzleCount));
  }
  if (*date) options.first.date = DateOf(dateText);
  model::Grade firstGrade{};
  if (model::GradeFromName(firstGradeText, firstGrade)) options.grade = firstGrade;
  if (app.count("--record") > 0 && options.record.empty()) {
    return Fail("--record: the file name is empty");
  }

  CommandLine line;
  line.options = std::move(options);
  return line;
}

std::string CheckWritable(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return path + " is a directory";
    // Opening for appending, without waiting on a pipe, leaves an existing file as it is.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    close(fd);
    return {};
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
  close(fd);
  unlink(path.c_str());
  return {};
}

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line = ParseOptions(argc, argv);
  if (line.action == CommandLine::Action::kSheets) {
    const std::string problem = CheckWritable(line.sheets.output);
    if (!problem.empty()) return Fail("-o: " + problem, kPrintUsageHint);
    return line;
  }
  if (line.action != CommandLine::Action::kRun || line.options.screenshot.empty()) return line;
  const std::string problem = CheckWritable(line.options.screenshot);
  if (!problem.empty()) return Fail("--screenshot: " + problem);
  return line;
}

}  // namespace tessal::shell
