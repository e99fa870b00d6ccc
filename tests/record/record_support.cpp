// Helpers for the record's tests.
#include "record/record_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "model/puzzle_number.h"

namespace tessal::record_test {

// Each pair in p holds a column counted from 1 at file a, then a row counted from the top, so the
// rank is 9 minus the row. For the first piece, a pair of 3 and 2 becomes "1c7". Five pieces make
// 15 keys.
std::string SolveKeys(int number) {
  const model::PuzzlePosition p = model::PositionOfPuzzle(number);
  std::string keys;
  for (int k = 0; k < 5; ++k) {
    keys += static_cast<char>('1' + k);
    keys += static_cast<char>('a' + p[2 * k] - 1);
    keys += static_cast<char>('0' + 9 - p[2 * k + 1]);
  }
  return keys;
}

std::string WrongKeys(int number) {
  std::string keys = SolveKeys(number);
  // Each piece takes three keys, so indexes 0 and 3 are the first two piece digits. "1c7" and
  // "2e4" become "2c7" and "1e4": the squares stay as typed and only their pieces change.
  std::swap(keys[0], keys[3]);  // the King's digit and the Queen's
  return keys;
}

int DailyOf(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  const long long days =
      (sys_days{year_month_day{std::chrono::year{year}, std::chrono::month{month},
                               std::chrono::day{day}}} -
       sys_days{2026y / January / 1})
          .count();
  // In C++ the remainder of a negative number is negative, so 48000 is added before the second
  // remainder to keep earlier dates in 1 to 48000. 2026-12-01 is day 334: 334 x 7919 leaves 4946,
  // giving puzzle 4947. 2025-12-31 is day -1 and gives 40082.
  return static_cast<int>(((days * 7919) % 48000 + 48000) % 48000) + 1;
}

Player::Player(std::string timeZone) : timeZone_(std::move(timeZone)) {}

// Must agree with the XDG_STATE_HOME that Run sets, so that a run without --record finds the file
// Play wrote.
std::filesystem::path Player::Record() const {
  return home_.path() / "state" / "tessal" / "record.sqlite3";
}

Outcome Player::Run(const std::vector<std::string>& args, const std::string& clock) const {
  cli_test::Environment env = {{"HOME", home_.path().string()},
                               {"XDG_STATE_HOME", (home_.path() / "state").string()},
                               {"TZ", timeZone_}};
  if (!clock.empty()) env.emplace_back("TESSAL_TEST_CLOCK", clock);
  return cli_test::RunTessal(args, home_.path(), env);
}

Outcome Player::Play(const std::string& keys, const std::string& clock,
                     const std::vector<std::string>& more) const {
  std::vector<std::string> args = {"--headless", "--record", Record().string(), "--keys", keys};
  args.insert(args.end(), more.begin(), more.end());
  return Run(args, clock);
}

namespace {

// Owns one connection for a scope. A failed open is reported without stopping the test, and the
// handle is still closed. Statements must be finalized before this is destroyed, because
// sqlite3_close refuses while one remains.
struct Db {
  sqlite3* db = nullptr;
  explicit Db(const std::filesystem::path& path, int flags = SQLITE_OPEN_READONLY) {
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db);
    }
    sqlite3_busy_timeout(db, 5000);
  }
  ~Db() { sqlite3_close(db); }
};

std::string Text(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  // SQL NULL comes back as a null pointer, which a std::string cannot be built from. The text is
  // copied because SQLite's buffer lasts only until the next step or finalize.
  return text == nullptr ? std::string() : reinterpret_cast<const char*>(text);
}

}  // namespace

std::vector<Row> Rows(const std::filesystem::path& record) {
  std::vector<Row> rows;
  Db db(record);
  sqlite3_stmt* s = nullptr;
  // The column indexes below follow the order of this list, so change both together.
  if (sqlite3_prepare_v2(db.db,
                         "SELECT puzzle, grade, asked_grade, local_date, shown_at, daily, seconds, "
                         "wrong, hints, hint_level, revealed, ending FROM puzzle ORDER BY id",
                         -1, &s, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot read " << record << ": " << sqlite3_errmsg(db.db);
    return rows;
  }
  while (sqlite3_step(s) == SQLITE_ROW) {
    Row r;
    r.puzzle = sqlite3_column_int64(s, 0);
    r.grade = Text(s, 1);
    // NULL stays an empty optional, distinct from an empty string.
    if (sqlite3_column_type(s, 2) != SQLITE_NULL) r.askedGrade = Text(s, 2);
    r.date = Text(s, 3);
    r.shownAt = sqlite3_column_int64(s, 4);
    r.daily = sqlite3_column_int64(s, 5);
    r.seconds = sqlite3_column_int64(s, 6);
    r.wrong = sqlite3_column_int64(s, 7);
    r.hints = sqlite3_column_int64(s, 8);
    r.hintLevel = sqlite3_column_int64(s, 9);
    r.revealed = sqlite3_column_int64(s, 10);
    r.ending = Text(s, 11);
    rows.push_back(r);
  }
  sqlite3_finalize(s);
  return rows;
}

std::string IntegrityCheck(const std::filesystem::path& record) {
  Db db(record);
  sqlite3_stmt* s = nullptr;
  std::string answer;
  // A damaged file can yield several rows, which are joined. If the check cannot be prepared, the
  // error message is returned, so a comparison with "ok" fails either way.
  if (sqlite3_prepare_v2(db.db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) answer += Text(s, 0);
  } else {
    answer = sqlite3_errmsg(db.db);
  }
  sqlite3_finalize(s);
  return answer;
}

void RunSql(const std::filesystem::path& file, const std::string& sql) {
  Db db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  char* error = nullptr;
  if (sqlite3_exec(db.db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "");
  }
  sqlite3_free(error);
}

std::string Bytes(const std::filesystem::path& file) {
  return cli_test::ReadFile(file);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline adds no extra line, so "a\n" gives one line and an empty text none; blank
  // lines in between are kept.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace tessal::record_test
