// The record of one run of the game: the record file opened for play and the tracker that fills
// it. Whatever goes wrong with the file is said in one line on standard error, once, and the game
// plays on without it. The start only makes the record's place; SQLite opens the file for the
// first entry, so that its work (a megabyte of its code in the game's memory, its caches, the
// checks of the file) waits until a puzzle is over and is not in the way of the first picture.
#pragma once

#include <optional>
#include <string>

#include "record/store.h"
#include "record/tracker.h"

namespace tessal::shell {

class RecordSession {
 public:
  // The record at `path`: its place made now, the file opened for play for the first entry;
  // `askedGrade` is noted on the first puzzle.
  RecordSession(const std::string& path, std::optional<model::Grade> askedGrade);
  RecordSession(const RecordSession&) = delete;
  RecordSession& operator=(const RecordSession&) = delete;

  record::Tracker* tracker() { return &tracker_; }

 private:
  // Opens the file at `path_`, once; says what is wrong with it, if anything.
  void Open();
  void Keep(const record::PuzzleEntry& entry);
  void Warn(const std::string& problem);

  std::string path_;  // the record's path until it is opened
  std::optional<record::RecordFile> file_;
  record::Tracker tracker_;
  bool warned_ = false;
};

}  // namespace tessal::shell
