// The record of one run of the game: the record file opened for play and the tracker that fills
// it. Whatever goes wrong with the file is said in one line on standard error, once, and the game
// plays on without it.
#pragma once

#include <optional>
#include <string>

#include "record/store.h"
#include "record/tracker.h"

namespace tessal::shell {

class RecordSession {
 public:
  // Opens the record at `path` for play; `askedGrade` is noted on the first puzzle.
  RecordSession(const std::string& path, std::optional<model::Grade> askedGrade);
  RecordSession(const RecordSession&) = delete;
  RecordSession& operator=(const RecordSession&) = delete;

  record::Tracker* tracker() { return &tracker_; }

 private:
  void Keep(const record::PuzzleEntry& entry);
  void Warn(const std::string& problem);

  std::optional<record::RecordFile> file_;
  record::Tracker tracker_;
  bool warned_ = false;
};

}  // namespace tessal::shell
