// The record file in SQLite: checked before anything is written, migrated in transactions,
// written in write-ahead-log mode with a busy timeout so that two games can share it.
#include "record/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include "model/puzzle_number.h"

namespace tessal::record {
namespace {

// How long a write waits for another game's write to finish before it gives up.
constexpr int kBusyTimeoutMs = 3000;

// The migrations: entry i brings a file of version i to version i + 1. Each runs in one
// transaction with the version written at its end, so that a file is never half migrated.
// Version 0 is a new, empty database.
const char* const kMigrations[] = {
    // 1: the puzzles.
    "CREATE TABLE puzzle ("
    "  id INTEGER PRIMARY KEY,"
    "  puzzle INTEGER NOT NULL CHECK (puzzle BETWEEN 1 AND 48000),"
    "  grade TEXT NOT NULL CHECK (grade IN ('easy', 'medium', 'hard', 'expert')),"
    "  asked_grade TEXT CHECK (asked_grade IN ('easy', 'medium', 'hard', 'expert')),"
    "  local_date TEXT NOT NULL CHECK (local_date GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),"
    "  shown_at INTEGER NOT NULL,"
    "  daily INTEGER NOT NULL CHECK (daily IN (0, 1)),"
    "  seconds INTEGER NOT NULL CHECK (seconds >= 0),"
    "  wrong INTEGER NOT NULL CHECK (wrong >= 0),"
    "  hints INTEGER NOT NULL CHECK (hints >= 0),"
    "  hint_level INTEGER NOT NULL CHECK (hint_level >= 0),"
    "  revealed INTEGER NOT NULL CHECK (revealed IN (0, 1)),"
    "  ending TEXT NOT NULL CHECK (ending IN ('solved', 'revealed', 'left'))"
    ");"
    "CREATE INDEX puzzle_by_date ON puzzle (local_date);",
};
static_assert(std::size(kMigrations) == kSchemaVersion);

constexpr char kSqliteMagic[] = "SQLite format 3";  // and its terminating 0: 16 bytes

bool IsFile(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info) == 0;
}

// mkdir -p, each new folder made readable by its owner alone (mode 0700), as the state folder
// of a desktop session is.
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const std::size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) {
    return false;
  }
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Runs one statement that returns at most one integer; the SQLite result code.
int QueryInt(sqlite3* db, const char* sql, long long& value) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      value = sqlite3_column_int64(statement, 0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

std::string QueryText(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* statement = nullptr;
  std::string text;
  rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const unsigned char* value = sqlite3_column_text(statement, 0);
      if (value != nullptr) text = reinterpret_cast<const char*>(value);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return text;
}

std::string Reason(sqlite3* db, int rc) {
  // What the system said, where it says more than SQLite's words.
  const int error = db != nullptr ? sqlite3_system_errno(db) : 0;
  if (error == ENOSPC || error == EDQUOT) return "the disk is full";
  if (error == EROFS) return "it is on a read-only disk";
  switch (rc & 0xFF) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
      return "it is read-only";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program holds it locked";
    case SQLITE_CANTOPEN:
      return "it cannot be opened (is its folder read-only?)";
    default:
      break;
  }
  return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// The record is a few pages a year: SQLite takes its page cache a page at a time instead of a
// slab of 20 pages ahead for each cache it opens (about 90 KB each, which the game would hold
// from the first puzzle on). A setting of the whole library, so made before its first use in the
// program; once SQLite is in use it is refused, harmlessly.
void TakePagesOneByOne() {
  static const int kRefusedOrDone = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
  (void)kRefusedOrDone;
}

bool IsDamage(int rc) {
  const int primary = rc & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

RecordFile RecordFile::ForPlay(const std::string& path) {
  return RecordFile(path, true);
}

RecordFile RecordFile::ForReading(const std::string& path) {
  return RecordFile(path, false);
}

std::string RecordFile::MakePlace(const std::string& path) {
  struct stat info {};
  if (IsFile(path, info)) return {};
  if (!MakeFolders(FolderOf(path))) {
    return "cannot record to " + path + ": its folder " + FolderOf(path) + " cannot be made";
  }
  // Where even an empty file cannot be made, ForPlay meets the same and says so in SQLite's
  // words.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
  return {};
}

RecordFile::RecordFile(std::string path, bool play) : path_(std::move(path)) {
  Open(play);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : path_(std::move(other.path_)),
      state_(other.state_),
      problem_(std::move(other.problem_)),
      db_(std::exchange(other.db_, nullptr)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    path_ = std::move(other.path_);
    state_ = other.state_;
    problem_ = std::move(other.problem_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
}

void RecordFile::Refuse(State state, std::string problem) {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  state_ = state;
  problem_ = std::move(problem);
}

void RecordFile::Open(bool play) {
  struct stat info {};
  const bool exists = IsFile(path_, info);
  if (exists && !S_ISREG(info.st_mode)) {
    return Refuse(State::kForeign, path_ + " is not a Tessal record (not a file)");
  }
  if (exists && info.st_size > 0) {
    // A file that is no SQLite database at all is never handed to SQLite.
    char magic[16] = {};
    std::ifstream in(path_, std::ios::binary);
    in.read(magic, sizeof magic);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (std::memcmp(magic, kSqliteMagic, got) != 0) {
      return Refuse(State::kForeign, path_ + " is not a Tessal record (not an SQLite database)");
    }
    if (got < sizeof magic) {
      return Refuse(State::kDamaged, "the record " + path_ + " is damaged (cut short)");
    }
  }
  if (!exists && !play) {
    state_ = State::kMissing;
    return;
  }
  if (!exists && !MakeFolders(FolderOf(path_))) {
    return Refuse(State::kUnavailable, "cannot record to " + path_ + ": its folder " +
                                           FolderOf(path_) + " cannot be made");
  }
  TakePagesOneByOne();
  const int flags = play ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  int rc = sqlite3_open_v2(path_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    return Refuse(State::kUnavailable, "cannot record to " + path_ + ": " + Reason(db_, rc));
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);

  // What the file is, read before anything is written.
  const char* const what = play ? "record to" : "read the record";
  auto failed = [&](int code, const char* doing) {
    if (IsDamage(code)) {
      if ((code & 0xFF) == SQLITE_NOTADB) {
        Refuse(State::kForeign, path_ + " is not a Tessal record (not an SQLite database)");
      } else {
        Refuse(State::kDamaged, "the record " + path_ + " is damaged (" + Reason(db_, code) + ")");
      }
    } else {
      Refuse(State::kUnavailable,
             std::string("cannot ") + doing + " " + path_ + ": " + Reason(db_, code));
    }
  };
  long long application = 0, version = 0, tables = 0;
  if ((rc = QueryInt(db_, "PRAGMA application_id", application)) != SQLITE_OK) {
    return failed(rc, what);
  }
  if ((rc = QueryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK) {
    return failed(rc, what);
  }
  if ((rc = QueryInt(db_, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK) {
    return failed(rc, what);
  }
  const bool empty = application == 0 && version == 0 && tables == 0;
  if (!empty && application != kApplicationId) {
    return Refuse(State::kForeign, path_ + " is not a Tessal record (another program's database)");
  }
  if (version > kSchemaVersion) {
    return Refuse(State::kNewer, "the record " + path_ +
                                     " was written by a newer Tessal (record "
                                     "version " +
                                     std::to_string(version) + ", this one knows up to " +
                                     std::to_string(kSchemaVersion) + ")");
  }
  if (!empty) {
    const std::string check = QueryText(db_, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return failed(rc, what);
    if (check != "ok") return Refuse(State::kDamaged, "the record " + path_ + " is damaged");
  }
  if (!play) {
    if (version < kSchemaVersion && !empty) {
      return Refuse(State::kUnavailable, "the record " + path_ +
                                             " is of an older version; play "
                                             "once to bring it up to date");
    }
    state_ = empty ? State::kMissing : State::kReady;
    return;
  }

  // Write-ahead logging from the first write on, so that a game stopped at any moment leaves a
  // file that readers can read as it is.
  int modeRc = SQLITE_OK;
  QueryText(db_, "PRAGMA journal_mode = WAL", modeRc);
  if (modeRc != SQLITE_OK) return failed(modeRc, "record to");
  if ((rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) !=
      SQLITE_OK) {
    return failed(rc, "record to");
  }

  // Brought up to date, each step one transaction. Another game may be doing the same at the
  // same moment, so the version is read again once the write lock is held.
  while (version < kSchemaVersion) {
    if ((rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK) {
      return failed(rc, "record to");
    }
    long long now = 0;
    rc = QueryInt(db_, "PRAGMA user_version", now);
    if (rc == SQLITE_OK && now == version) {
      rc = sqlite3_exec(db_, kMigrations[version], nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) {
        const std::string stamp = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                  "; PRAGMA user_version = " + std::to_string(version + 1);
        rc = sqlite3_exec(db_, stamp.c_str(), nullptr, nullptr, nullptr);
      }
      now = version + 1;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return failed(rc, "record to");
    }
    version = now;
  }
  state_ = State::kReady;
}

std::string RecordFile::Add(const PuzzleEntry& e) {
  if (state_ != State::kReady || db_ == nullptr) return problem_;
  static constexpr char kInsert[] =
      "INSERT INTO puzzle (puzzle, grade, asked_grade, local_date, shown_at, daily, seconds, "
      "wrong, hints, hint_level, revealed, ending) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return "cannot record to " + path_ + ": " + Reason(db_, rc);
  sqlite3_stmt* statement = nullptr;
  rc = sqlite3_prepare_v2(db_, kInsert, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    const std::string date = DateText(e.date);
    sqlite3_bind_int(statement, 1, e.puzzle);
    sqlite3_bind_text(statement, 2, model::GradeName(e.grade), -1, SQLITE_STATIC);
    if (e.askedGrade) {
      sqlite3_bind_text(statement, 3, model::GradeName(*e.askedGrade), -1, SQLITE_STATIC);
    } else {
      sqlite3_bind_null(statement, 3);
    }
    sqlite3_bind_text(statement, 4, date.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 5, e.shownAt);
    sqlite3_bind_int(statement, 6, e.daily ? 1 : 0);
    sqlite3_bind_int64(statement, 7, e.seconds);
    sqlite3_bind_int(statement, 8, e.wrong);
    sqlite3_bind_int(statement, 9, e.hints);
    sqlite3_bind_int(statement, 10, e.hintLevel);
    sqlite3_bind_int(statement, 11, e.revealed ? 1 : 0);
    sqlite3_bind_text(statement, 12, EndingName(e.ending), -1, SQLITE_STATIC);
    rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return {};
  const std::string reason = Reason(db_, rc);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return "cannot record to " + path_ + ": " + reason;
}

std::vector<PuzzleEntry> RecordFile::ReadAll(std::string& problem) {
  std::vector<PuzzleEntry> entries;
  problem.clear();
  if (state_ == State::kMissing) return entries;
  if (state_ != State::kReady || db_ == nullptr) {
    problem = problem_;
    return entries;
  }
  static constexpr char kSelect[] =
      "SELECT puzzle, grade, asked_grade, local_date, shown_at, daily, seconds, wrong, hints, "
      "hint_level, revealed, ending FROM puzzle ORDER BY shown_at, id";
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelect, -1, &statement, nullptr);
  auto text = [&](int column) {
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(value));
  };
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    PuzzleEntry e;
    e.puzzle = sqlite3_column_int(statement, 0);
    const std::optional<std::chrono::year_month_day> date = DateFromText(text(3));
    const std::optional<Ending> ending = EndingFromName(text(11));
    model::Grade grade{}, asked{};
    const bool hasAsked = sqlite3_column_type(statement, 2) != SQLITE_NULL;
    if (!model::IsPuzzleNumber(e.puzzle) || !model::GradeFromName(text(1), grade) ||
        (hasAsked && !model::GradeFromName(text(2), asked)) || !date || !ending) {
      rc = SQLITE_CORRUPT;
      break;
    }
    e.grade = grade;
    if (hasAsked) e.askedGrade = asked;
    e.date = *date;
    e.shownAt = sqlite3_column_int64(statement, 4);
    e.daily = sqlite3_column_int(statement, 5) != 0;
    e.seconds = sqlite3_column_int64(statement, 6);
    e.wrong = sqlite3_column_int(statement, 7);
    e.hints = sqlite3_column_int(statement, 8);
    e.hintLevel = sqlite3_column_int(statement, 9);
    e.revealed = sqlite3_column_int(statement, 10) != 0;
    e.ending = *ending;
    entries.push_back(e);
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  sqlite3_finalize(statement);
  if (rc != SQLITE_OK) {
    problem = IsDamage(rc) ? "the record " + path_ + " is damaged"
                           : "cannot read the record " + path_ + ": " + Reason(db_, rc);
  }
  return entries;
}

std::string DefaultRecordPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/tessal/record.sqlite3";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return std::string(home) + "/.local/state/tessal/record.sqlite3";
}

}  // namespace tessal::record
