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

namespace tessal::shell {
namespace {

constexpr char kUsageHint[] = "usage: tessal [options]; see 'tessal --help'";

constexpr char kDescription[] =
    "Tessal generator: five chess pieces are hidden on the board, every square shows\n"
    "how many of them attack it, and you find where each one stands.";

constexpr char kFooter[] =
    "With no options the program opens its window and starts with the graphics\n"
    "adapter menu; the puzzles come from the clock.\n"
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
    "\n"
    "Example: tessal --headless --seed 7 --keys 2 --screenshot puzzle.png\n"
    "\n"
    "An unknown option or a bad value ends tessal with status 2 before anything is\n"
    "drawn or written.";

// A whole decimal number from `least` to `most`, digits only.
std::optional<std::uint64_t> WholeNumber(const std::string& text, std::uint64_t least,
                                         std::uint64_t most) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < least || value > most) return std::nullopt;
  return value;
}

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
        std::string error;
        DecodeKeys(text, error);
        return error;
      },
      "");
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The library's words where they do not name the option as the player wrote it.
std::string Reworded(std::string problem) {
  const std::string override = " was given a disallowed flag override";
  if (problem.size() > override.size() &&
      problem.compare(problem.size() - override.size(), override.size(), override) == 0) {
    return "--" + problem.substr(0, problem.size() - override.size()) + " takes no value";
  }
  return problem;
}

CommandLine Fail(const std::string& problem) {
  CommandLine line;
  line.action = CommandLine::Action::kFail;
  line.text = "tessal: " + OneLine(problem) + " (" + kUsageHint + ")\n";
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

}  // namespace

std::string VersionText() {
  return std::string("tessal ") + TESSAL_VERSION;
}

std::vector<std::string> DecodeKeys(std::string_view text, std::string& error) {
  std::vector<std::string> keys;
  error.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      keys.emplace_back(1, text[i]);
      continue;
    }
    if (++i == text.size()) {
      error = "the key text ends in a lone backslash (write \\\\ for a backslash)";
      return {};
    }
    switch (text[i]) {
      case 'r':
      case 'n':
        keys.emplace_back(1, '\r');
        break;
      case 'e':
        keys.emplace_back(1, '\x1b');
        break;
      case '\\':
        keys.emplace_back(1, '\\');
        break;
      case 'x': {
        const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
          error = "\\x in the key text needs two hex digits";
          return {};
        }
        keys.emplace_back(1, static_cast<char>(high * 16 + low));
        i += 2;
        break;
      }
      default:
        error = std::string("unknown escape \\") + text[i] +
                " in the key text (known: \\r \\n \\e \\\\ \\xHH)";
        return {};
    }
  }
  return keys;
}

CommandLine ParseOptions(int argc, const char* const* argv) {
  CLI::App app(kDescription, "tessal");
  app.footer(kFooter);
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
  auto* keys = app.add_option("--keys", keysText, "Keys to press (escapes below)")
                   ->type_name("TEXT")
                   ->check(KeysCheck())
                   ->needs(headless);
  app.add_option("--screenshot", options.screenshot, "Write the final picture there")
      ->type_name("FILE.png")
      ->needs(headless);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return Print(app.help());
  } catch (const CLI::CallForVersion& e) {
    return Print(e.what());
  } catch (const CLI::ParseError& e) {
    return Fail(Reworded(e.what()));
  }

  if (*seed) {
    options.seed = static_cast<std::uint32_t>(
        *WholeNumber(seedText, 0, std::numeric_limits<std::uint32_t>::max()));
  }
  if (*scale) options.scale = static_cast<int>(*WholeNumber(scaleText, 1, kMaxScale));
  options.aspect = !squarePixels;
  if (*keys) {
    std::string error;
    options.keys = DecodeKeys(keysText, error);
  }
  if (app.count("--screenshot") > 0 && options.screenshot.empty()) {
    return Fail("--screenshot: the file name is empty");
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
  if (line.action != CommandLine::Action::kRun || line.options.screenshot.empty()) return line;
  const std::string problem = CheckWritable(line.options.screenshot);
  if (!problem.empty()) return Fail("--screenshot: " + problem);
  return line;
}

}  // namespace tessal::shell
