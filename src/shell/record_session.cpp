// The record of one run of the game.
#include "shell/record_session.h"

#include <cstdio>

namespace tessal::shell {

// Passes the entries its tracker reports to the record file and lets the game go on when that
// fails. The constructor stores the path only once MakePlace succeeds; the first Keep then opens
// the file, so a run without entries never opens it. From then on file_ alone tells whether
// entries are recorded, and Warn prints the first problem of the session and drops the rest.
RecordSession::RecordSession(const std::string& path, std::optional<model::Grade> askedGrade)
    : tracker_([this](const record::PuzzleEntry& entry) { Keep(entry); }, askedGrade) {
  if (path.empty()) {
    Warn(
        "no place for the record (neither XDG_STATE_HOME nor HOME is set); playing without "
        "recording");
    return;
  }
  const std::string problem = record::RecordFile::MakePlace(path);
  if (!problem.empty()) {
    Warn(problem + "; the game goes on without recording");
    return;
  }
  path_ = path;
}

void RecordSession::Open() {
  file_.emplace(record::RecordFile::ForPlay(path_));
  // Cleared whatever the outcome, so a file that cannot be used is not opened again at the next
  // entry.
  path_.clear();
  switch (file_->state()) {
    case record::RecordFile::State::kReady:
    case record::RecordFile::State::kMissing:
      return;
    case record::RecordFile::State::kUnavailable:
      Warn(file_->problem() + "; the game goes on without recording");
      break;
    default:
      Warn(file_->problem() + "; playing without recording, the file is left as it is");
      break;
  }
  file_.reset();
}

void RecordSession::Keep(const record::PuzzleEntry& entry) {
  if (!path_.empty()) Open();
  if (!file_) return;
  const std::string problem = file_->Add(entry);
  // Later puzzles are still offered to the file (the disk may have room again), without more words.
  if (!problem.empty()) Warn(problem + "; the game goes on, earlier records are kept");
}

void RecordSession::Warn(const std::string& problem) {
  if (warned_) return;
  warned_ = true;
  std::fprintf(stderr, "tessal: %s\n", problem.c_str());
}

}  // namespace tessal::shell
