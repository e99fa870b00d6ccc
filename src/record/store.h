// The record file: an SQLite database of every finished puzzle, one transaction a puzzle. A file
// that is not this program's record, is damaged, or was written by a newer version is never
// written to.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "record/entry.h"

struct sqlite3;

namespace tessal::record {

// The schema this program writes: the record file's user_version. Files of older versions are
// brought up to it by the migrations in store.cpp; newer ones are left alone.
inline constexpr int kSchemaVersion = 1;
// The record file's application_id: "Tsl1".
inline constexpr int kApplicationId = 0x54736c31;

class RecordFile {
 public:
  enum class State {
    kReady,        // open; entries can be read (and added, when opened for play)
    kMissing,      // opened for reading and there is no file yet: no entries
    kForeign,      // not this program's record: another program's file or database
    kDamaged,      // this program's record, but it cannot be read whole
    kNewer,        // written by a newer version of the program
    kUnavailable,  // cannot be opened now: a read-only folder, a full disk, a lock held too long
  };

  // Opens the record for play: creates it, and its folder, when missing, brings an older
  // version up to date. Never writes to a file in another state than kReady.
  static RecordFile ForPlay(const std::string& path);
  // Opens the record for reading only; a missing file is kMissing, with no entries.
  static RecordFile ForReading(const std::string& path);
  // What a game does at its start, without SQLite: makes the record's folder and, when there is
  // no record yet, an empty file, which is a record of version 0 that ForPlay brings up to date.
  // Returns an empty text, or why the folder cannot be made.
  static std::string MakePlace(const std::string& path);

  RecordFile(RecordFile&&) noexcept;
  RecordFile& operator=(RecordFile&&) noexcept;
  ~RecordFile();

  State state() const { return state_; }
  const std::string& path() const { return path_; }
  // What is wrong, for one line naming the file; empty when ready.
  const std::string& problem() const { return problem_; }

  // Adds one finished puzzle in one transaction. Returns an empty text, or why it failed (the
  // file then holds every entry added before, unchanged).
  std::string Add(const PuzzleEntry& entry);

  // Every entry in the order the puzzles were first shown. Sets `problem` when the file cannot
  // be read whole.
  std::vector<PuzzleEntry> ReadAll(std::string& problem);

 private:
  RecordFile(std::string path, bool play);
  void Open(bool play);
  void Refuse(State state, std::string problem);

  std::string path_;
  State state_ = State::kUnavailable;
  std::string problem_;
  sqlite3* db_ = nullptr;
};

// Where the record lives unless --record names another: $XDG_STATE_HOME/tessal/record.sqlite3,
// or ~/.local/state/tessal/record.sqlite3 when XDG_STATE_HOME is unset or not absolute. Empty
// when neither it nor HOME is set.
std::string DefaultRecordPath();

}  // namespace tessal::record
