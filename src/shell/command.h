// What the parts of the command line share: a command with its own options, and the helpers that
// add an option together with its bounds or its choices, so that each is written once.
//
// A new command word (as `tessal stats` was) is a file of its own like print_command.cpp: a class
// derived from Command that adds its options to its own CLI::App in its constructor (through
// AddCommandWord) and turns what was read into a CommandLine in Finish() (with a new Action and,
// if it has options, a struct for them in options.h); then one Make...Command line in
// ParseOptions (options.cpp) and the file in src/shell/CMakeLists.txt. Its help, its errors and
// their exit status then follow the others'.
#pragma once

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/grade.h"
#include "shell/options.h"

namespace tessal::shell {

// One command of the command line: the game (no command word) or a command word, with its
// options on its own CLI::App.
class Command {
 public:
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  CLI::App& App() const { return *app_; }
  // The usage hint after each error of this command: "usage: tessal print [options] -o FILE;
  // see 'tessal print --help'".
  const std::string& Hint() const { return hint_; }
  // Once the arguments are read without an error: the command line this command asks for, or
  // a failure (Fail) for what the parser cannot check itself.
  virtual CommandLine Finish() = 0;

 protected:
  // `usage` is what follows the command's name in its usage hint ("[options] -o FILE").
  Command(CLI::App* app, const std::string& usage);

 private:
  CLI::App* app_;
  std::string hint_;
};

// Adds the command word `name` to the command line: `summary` is its line in `tessal --help`,
// `text` the text after the options in its own help.
CLI::App* AddCommandWord(CLI::App& parent, const std::string& name, const std::string& summary,
                         const std::string& text);

// A command line that asks for `action` with these options (a member of CommandLine).
template <class T>
CommandLine Asking(CommandLine::Action action, T CommandLine::*options, T value) {
  CommandLine line;
  line.action = action;
  line.*options = std::move(value);
  return line;
}

// A command line that fails with this problem (one line, "tessal: " first, the hint after it).
CommandLine Fail(const std::string& problem, const std::string& hint);

// Options that take a whole number from `least` to `most` and store it in their target: the
// bounds are written only here, in the check and in the reading. The value is named N unless
// `value` says otherwise.
CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name, int& target, int least,
                            int most, const std::string& description,
                            const std::string& value = "N");
CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name,
                            std::optional<std::uint32_t>& target, const std::string& description,
                            const std::string& value = "N");  // any 32-bit number, a seed
// One or more numbers, after one name or each after its own.
CLI::Option* AddWholeNumbers(CLI::App& app, const std::string& name, std::vector<int>& target,
                             int least, int most, const std::string& description);

// An option that takes a file name, not an empty one; the help names it `value`.
CLI::Option* AddFileName(CLI::App& app, const std::string& name, std::string& target,
                         const std::string& description, const std::string& value = "FILE");

// An option that takes a date written YYYY-MM-DD.
CLI::Option* AddDate(CLI::App& app, const std::string& name,
                     std::optional<std::chrono::year_month_day>& target,
                     const std::string& description);

// An option that takes one of the words of `choices` (in any case) and stores the value paired
// with it; the help names the value `value`.
template <class T>
CLI::Option* AddChoice(CLI::App& app, const std::string& name, T& target,
                       std::vector<std::pair<std::string, T>> choices,
                       const std::string& description, const std::string& value);

// The grades by their names, for AddChoice.
std::vector<std::pair<std::string, std::optional<model::Grade>>> GradeChoices();

// The commands, each in a file of its own.
std::unique_ptr<Command> MakeGameCommand(CLI::App& app);  // its options on the app itself
std::unique_ptr<Command> MakePrintCommand(CLI::App& parent);
std::unique_ptr<Command> MakeExplainCommand(CLI::App& parent);
std::unique_ptr<Command> MakeStatsCommand(CLI::App& parent);

// --- implementation of the template ---

// The word of `choices` that `text` names, ignoring case; none for another word.
std::optional<std::size_t> ChoiceOf(const std::vector<std::string>& words, const std::string& text);
// "'a5' is not one of a4, letter" when `text` is none of them.
std::string ChoiceProblem(const std::vector<std::string>& words, const std::string& text);

template <class T>
CLI::Option* AddChoice(CLI::App& app, const std::string& name, T& target,
                       std::vector<std::pair<std::string, T>> choices,
                       const std::string& description, const std::string& value) {
  std::vector<std::string> words;
  for (const auto& choice : choices) words.push_back(choice.first);
  return app
      .add_option_function<std::string>(
          name,
          [&target, choices, words](const std::string& text) {
            target = choices[*ChoiceOf(words, text)].second;
          },
          description)
      ->type_name(value)
      ->check(
          CLI::Validator([words](std::string& text) { return ChoiceProblem(words, text); }, ""));
}

}  // namespace tessal::shell
