// The command line: one parser for the game and its commands, one help format, one wording of
// errors; reads the program's arguments into the options of one run.
#include "shell/options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "shell/command.h"

namespace tessal::shell {

// Turns the program's arguments into one CommandLine that says what to run, print or refuse.
// ReadCommandLine calls ParseOptions, which registers the game's options and the command words
// with CLI11, parses, and rewords the library's errors; the chosen Command's Finish then builds
// the result. The Add helpers each tie an option to a variable of the caller that is written
// during the parse, so that variable must still exist then. Numbers and dates are read twice by
// the same function, once to check and once to store. Output paths are tried last, once the
// arguments are known to be well formed.
std::optional<std::uint64_t> WholeNumber(const std::string& text, std::uint64_t least,
                                         std::uint64_t most) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  // The first character must be a digit, so "", "+5", "-5" and " 5" all give none.
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Stopping before the end refuses "12x", and a number too big for 64 bits comes back as an
  // error. Leading zeros pass: "007" is 7.
  if (error != std::errc() || stop != end || value < least || value > most) return std::nullopt;
  return value;
}

std::optional<std::chrono::year_month_day> DateOf(const std::string& text) {
  // The length is tested first, so the two dash positions exist. The widths are fixed: "2024-1-05"
  // has nine characters and is refused.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = WholeNumber(text.substr(0, 4), 1, 9999);
  const auto m = WholeNumber(text.substr(5, 2), 1, 12);
  const auto d = WholeNumber(text.substr(8, 2), 1, 31);
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(*y)},
                                         std::chrono::month{static_cast<unsigned>(*m)},
                                         std::chrono::day{static_cast<unsigned>(*d)}};
  // The ranges above let every month have 31 days; this refuses days the month lacks, such as
  // 2023-02-30.
  if (!date.ok()) return std::nullopt;
  return date;
}

namespace {

// The library's help with the option names as they are written ("-h, --help") and each option's
// value named once, with nothing else run on after it.
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() {
    label("SUBCOMMAND", "COMMAND");
    label("SUBCOMMANDS", "COMMANDS");
  }
  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    std::string names = CLI::Formatter::make_option_name(option, positional);
    // For "-h,--help" the comma is at 2, the space goes in at 3 and the search resumes at 4, past
    // the comma just handled, so the loop ends.
    for (std::size_t at = names.find(','); at != std::string::npos; at = names.find(',', at + 2)) {
      names.insert(at + 1, " ");
    }
    return names;
  }
  std::string make_option_opts(const CLI::Option* option) const override {
    // A type size of 0 is a flag, which shows no value. For the others only the type name is
    // shown, without the defaults and other notes the library would add.
    return option->get_type_size() != 0 ? " " + option->get_type_name() : "";
  }
  // An empty line between the description and the usage line.
  std::string make_description(const CLI::App* app) const override {
    std::string text = CLI::Formatter::make_description(app);
    return text.empty() ? text : text + "\n";
  }
};

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test comes first because the subtraction is unsigned and would wrap for a text
  // shorter than the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The library's words reworded as a person would say them, naming the option as it is written.
std::string Reworded(std::string problem) {
  // The library names the flag without its dashes here, so they are put back: "fullscreen was
  // given a disallowed flag override" becomes "--fullscreen takes no value".
  const std::string override = " was given a disallowed flag override";
  if (problem.size() > override.size() && EndsWith(problem, override)) {
    return "--" + problem.substr(0, problem.size() - override.size()) + " takes no value";
  }
  // "--scale: 1 required N missing"
  const std::size_t colon = problem.find(": 1 required ");
  if (colon != std::string::npos && EndsWith(problem, " missing")) {
    const std::size_t value = colon + std::string(": 1 required ").size();
    const std::string name = problem.substr(0, colon);
    // With "--scale: 1 required N missing" the name is "--scale" and the text between the two
    // fixed parts is "N", giving "--scale needs a value: --scale N".
    return name + " needs a value: " + name + " " +
           problem.substr(value, problem.size() - value - std::string(" missing").size());
  }
  // "--seed: At Most 1 required but received 2"
  const std::size_t most = problem.find(": At Most 1 required but received ");
  if (most != std::string::npos) return problem.substr(0, most) + " is given more than once";
  // These patterns depend on the library's exact wording; a message that matches none of them goes
  // out unchanged.
  return problem;
}

// Keeps an error on one line. Line breaks become spaces first and the end is trimmed after, so a
// final line break leaves no gap before the hint.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

CommandLine Print(std::string text) {
  CommandLine line;
  line.action = CommandLine::Action::kPrint;
  // The version text has no line break of its own while a help text may, so one is added only
  // where it is missing.
  if (text.empty() || text.back() != '\n') text.push_back('\n');
  line.text = std::move(text);
  return line;
}

CLI::Validator WholeNumberCheck(std::uint64_t least, std::uint64_t most) {
  const std::string range =
      "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  // An empty answer means the text is valid. The validator's own description is left empty because
  // the library would append it to the value's name in the help. The bounds are captured by copy,
  // as the check runs long after this function returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        if (WholeNumber(text, least, most)) return {};
        return "'" + text + "' is not " + range;
      },
      "");
}

// An option that takes a whole number from least to most, handed to `store` once checked.
template <class Store>
CLI::Option* AddNumberOption(CLI::App& app, const std::string& name, std::uint64_t least,
                             std::uint64_t most, const std::string& description,
                             const std::string& value, Store store) {
  return app
      .add_option_function<std::string>(
          name, [=](const std::string& text) { store(*WholeNumber(text, least, most)); },
          description)
      ->type_name(value)
      ->check(WholeNumberCheck(least, most));
}

// The command whose word was read, the game when none was.
Command& Chosen(Command& game, const std::vector<std::unique_ptr<Command>>& commands) {
  // At most one command word is accepted, so the first one found parsed is the one. This also
  // serves after a failed parse, to pick whose hint to show.
  for (const auto& command : commands) {
    if (command->App().parsed()) return *command;
  }
  return game;
}

}  // namespace

std::string VersionText() {
  return std::string("tessal ") + TESSAL_VERSION;
}

// "tessal print": the command's words from the program's name on.
std::string CommandWords(const CLI::App& app) {
  const CLI::App* parent = app.get_parent();
  return parent == nullptr ? app.get_name() : CommandWords(*parent) + " " + app.get_name();
}

// The hint is built here once, so the app must already be attached to its parent: the words are
// found by climbing to the root. For print it ends in "see 'tessal print --help'".
Command::Command(CLI::App* app, const std::string& usage)
    : app_(app),
      hint_("usage: " + CommandWords(*app) + " " + usage + "; see '" + CommandWords(*app) +
            " --help'") {}

CLI::App* AddCommandWord(CLI::App& parent, const std::string& name, const std::string& summary,
                         const std::string& text) {
  // The parent app owns the new one; the pointer returned lasts as long as the parent does.
  CLI::App* app = parent.add_subcommand(name, summary);
  app->group("Commands");
  app->footer(text);
  // What the library does not know is named by ParseOptions, the first one as it was written.
  app->allow_extras();
  return app;
}

CommandLine Fail(const std::string& problem, const std::string& hint) {
  CommandLine line;
  line.action = CommandLine::Action::kFail;
  line.text = "tessal: " + OneLine(problem) + " (" + hint + ")\n";
  line.exitStatus = kUsageExitStatus;
  return line;
}

CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name, int& target, int least,
                            int most, const std::string& description, const std::string& value) {
  // The bounds must not be negative: cast to unsigned, -1 would become the largest 64-bit number.
  return AddNumberOption(app, name, static_cast<std::uint64_t>(least),
                         static_cast<std::uint64_t>(most), description, value,
                         [&target](std::uint64_t n) { target = static_cast<int>(n); });
}

CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name,
                            std::optional<std::uint32_t>& target, const std::string& description,
                            const std::string& value) {
  // The target stays unset when the option is absent, which keeps "not given" apart from a given
  // 0. The upper bound makes the cast below exact: 4294967295 passes, 4294967296 is refused.
  return AddNumberOption(app, name, 0, std::numeric_limits<std::uint32_t>::max(), description,
                         value,
                         [&target](std::uint64_t n) { target = static_cast<std::uint32_t>(n); });
}

CLI::Option* AddWholeNumbers(CLI::App& app, const std::string& name, std::vector<int>& target,
                             int least, int most, const std::string& description) {
  const auto low = static_cast<std::uint64_t>(least);
  const auto high = static_cast<std::uint64_t>(most);
  return app
      .add_option_function<std::vector<std::string>>(
          name,
          [&target, low, high](const std::vector<std::string>& texts) {
            // Numbers are appended in the order given, duplicates included, and whatever the
            // target already held stays. The check has passed each text by now.
            for (const std::string& text : texts) {
              target.push_back(static_cast<int>(*WholeNumber(text, low, high)));
            }
          },
          description)
      ->type_name("N")
      ->check(WholeNumberCheck(low, high));
}

CLI::Option* AddFileName(CLI::App& app, const std::string& name, std::string& target,
                         const std::string& description, const std::string& value) {
  return app.add_option(name, target, description)
      ->type_name(value)
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // An empty name must not get through: ReadCommandLine takes an empty screenshot name
            // to mean that none was asked for.
            return text.empty() ? "the file name is empty" : std::string();
          },
          ""));
}

CLI::Option* AddDate(CLI::App& app, const std::string& name,
                     std::optional<std::chrono::year_month_day>& target,
                     const std::string& description) {
  return app
      .add_option_function<std::string>(
          name, [&target](const std::string& text) { target = DateOf(text); }, description)
      ->type_name("YYYY-MM-DD")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            if (DateOf(text)) return {};
            return "'" + text + "' is not a date written YYYY-MM-DD";
          },
          ""));
}

std::vector<std::pair<std::string, std::optional<model::Grade>>> GradeChoices() {
  std::vector<std::pair<std::string, std::optional<model::Grade>>> grades;
  // Relies on the grades being numbered from 0 without gaps, up to kGradeCount - 1.
  for (int g = 0; g < model::kGradeCount; ++g) {
    const auto grade = static_cast<model::Grade>(g);
    grades.emplace_back(model::GradeName(grade), grade);
  }
  return grades;
}

std::optional<std::size_t> ChoiceOf(const std::vector<std::string>& words,
                                    const std::string& text) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Case is ignored but the whole word must match; of two equal words the first wins. The index
    // returned is the position in the caller's list.
    if (CLI::detail::to_lower(text) == CLI::detail::to_lower(words[i])) return i;
  }
  return std::nullopt;
}

std::string ChoiceProblem(const std::vector<std::string>& words, const std::string& text) {
  if (ChoiceOf(words, text)) return {};
  std::string listed;
  for (const std::string& word : words) listed += (listed.empty() ? "" : ", ") + word;
  return "'" + text + "' is not one of " + listed;
}

CommandLine ParseOptions(int argc, const char* const* argv) {
  CLI::App app("", "tessal");
  // Set before any command is added, because a subcommand copies the formatter, help flag and
  // option defaults from its parent when it is created.
  app.formatter(std::make_shared<HelpFormatter>());
  app.set_help_flag("-h,--help", "Print this help and exit");
  // A flag is switched on by its name alone; "--fullscreen=no" is an error, not a way to say no.
  app.option_defaults()->disable_flag_override();
  app.set_version_flag("--version", VersionText(), "Print the version and exit");
  // One command word at the most: a second one, or the same one again, is an argument too many.
  app.require_subcommand(0, 1);
  // Unknown arguments are collected instead of thrown, so that the first can be named below with
  // the right hint.
  app.allow_extras();

  // The game's options, then the command words: a new command is one more line here.
  const std::unique_ptr<Command> game = MakeGameCommand(app);
  std::vector<std::unique_ptr<Command>> commands;
  commands.push_back(MakePrintCommand(app));
  commands.push_back(MakeExplainCommand(app));
  commands.push_back(MakeStatsCommand(app));

  // The order of the handlers matters: in the library the help and version calls are parse errors
  // too, and the general handler would report them as failures if it came first.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    const Command& command = Chosen(*game, commands);
    // A command's help is given the program's name as a prefix, so its usage line reads "tessal
    // print" and not just "print".
    return Print(&command == game.get() ? app.help() : command.App().help("tessal"));
  } catch (const CLI::CallForVersion& e) {
    return Print(e.what());
  } catch (const CLI::ParseError& e) {
    return Fail(Reworded(e.what()), Chosen(*game, commands).Hint());
  }

  Command& command = Chosen(*game, commands);
  if (!command.App().remaining().empty()) {
    const std::string first = command.App().remaining().front();
    // A lone "-" is not taken for an option and is reported as an unexpected argument.
    if (first.size() > 1 && first[0] == '-') return Fail("unknown option " + first, command.Hint());
    return Fail("unexpected argument '" + first + "'", command.Hint());
  }
  if (&command != game.get()) {
    // The game's options sit on the root app, so the library accepts them in front of a command
    // word. They would have no effect on the command, so they are refused by name.
    for (const CLI::Option* option : app.get_options()) {
      if (option->count() > 0) {
        return Fail(
            option->get_name() + " is an option of the game, not of " + command.App().get_name(),
            command.Hint());
      }
    }
  }
  CommandLine line = command.Finish();
  // Kept with the result so that ReadCommandLine can still show the right usage when an output
  // path fails.
  line.hint = command.Hint();
  return line;
}

// Finds out whether a path can be written by opening it, and leaves the disk as it was. Returns
// the problem, or an empty text when there is none.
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
  // Reached when stat fails for whatever reason; a missing directory, for one, is then reported by
  // this open. O_EXCL makes it succeed only if it created the file itself, so the unlink below
  // does not take one that was there before.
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
    if (!problem.empty()) return Fail("-o: " + problem, line.hint);
    return line;
  }
  // Commands that write to stdout and runs without a screenshot have no path to try.
  if (line.action != CommandLine::Action::kRun || line.options.screenshot.empty()) return line;
  const std::string problem = CheckWritable(line.options.screenshot);
  if (!problem.empty()) return Fail("--screenshot: " + problem, line.hint);
  return line;
}

}  // namespace tessal::shell
