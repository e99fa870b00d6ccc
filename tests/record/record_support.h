// Helpers for the record's tests: a player's own home for each test, games played headless with
// the tests' clock, and the record file read back with SQLite directly.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_support.h"

namespace tessal::record_test {

using cli_test::Outcome;
using cli_test::TempDir;

// The keys that solve puzzle `number`: piece digit, file letter and rank digit of each piece.
std::string SolveKeys(int number);
// Keys that enter a wrong guess for puzzle `number`: the right squares with King and Queen swapped.
std::string WrongKeys(int number);

// The puzzle of the day, worked out here: ((days from 2026-01-01) x 7919 mod 48000) + 1.
int DailyOf(int year, unsigned month, unsigned day);

// One player: HOME and XDG_STATE_HOME in a fresh folder, a time zone, and the record file there.
class Player {
 public:
  explicit Player(std::string timeZone = "UTC");
  std::filesystem::path Home() const { return home_.path(); }
  // The usual place of the record for this player.
  std::filesystem::path Record() const;

  // Runs tessal with the arguments, its clock starting at `clock` (YYYY-MM-DDTHH:MM:SS+S).
  Outcome Run(const std::vector<std::string>& args, const std::string& clock = "") const;
  // A headless game on `keys` with --record at the usual place.
  Outcome Play(const std::string& keys, const std::string& clock,
               const std::vector<std::string>& more = {}) const;

 private:
  TempDir home_;
  std::string timeZone_;
};

// A row of the record's puzzle table, as SQLite gives it.
struct Row {
  long long puzzle = 0;
  std::string grade;
  std::optional<std::string> askedGrade;
  std::string date;
  long long shownAt = 0;
  long long daily = 0;
  long long seconds = 0;
  long long wrong = 0;
  long long hints = 0;
  long long hintLevel = 0;
  long long revealed = 0;
  std::string ending;
};

// Every row in the order they were written; fails the test when the file cannot be read.
std::vector<Row> Rows(const std::filesystem::path& record);

// PRAGMA integrity_check's answer ("ok" for a sound file).
std::string IntegrityCheck(const std::filesystem::path& record);

// Runs SQL on the file (for making files of other versions and programs).
void RunSql(const std::filesystem::path& file, const std::string& sql);

// A file's bytes, for checking that a file was left exactly as it was.
std::string Bytes(const std::filesystem::path& file);

// The lines of a text.
std::vector<std::string> Lines(const std::string& text);

}  // namespace tessal::record_test
