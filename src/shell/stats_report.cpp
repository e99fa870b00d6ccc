// What `tessal stats` writes: reads the record and shows its figures or a day's share line.
#include "shell/stats_report.h"

#include <chrono>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "record/stats.h"
#include "record/store.h"
#include "shell/test_clock.h"

namespace tessal::shell {

// Finds the record's path, reads every entry, and makes either the share line or the figures from
// them. Each failure returns its message before `text` is filled, and since `text` is cleared at
// the start, no old content is left beside an error.
std::string StatsReport(const StatsOptions& options, std::string& text) {
  text.clear();
  const std::string path = options.record.empty() ? record::DefaultRecordPath() : options.record;
  if (path.empty()) return "no record: neither XDG_STATE_HOME nor HOME is set";

  record::RecordFile file = record::RecordFile::ForReading(path);
  std::string problem;
  const std::vector<record::PuzzleEntry> entries = file.ReadAll(problem);
  if (!problem.empty()) return problem;
  // A test clock's start replaces the present time, which fixes both the default share day and the
  // day the figures are reckoned from.
  const std::optional<TestClock> clock = TestClockFromEnvironment();
  const std::chrono::year_month_day today =
      platform::LocalDateOf(clock ? clock->start : platform::Now());
  if (options.share) {
    const std::chrono::year_month_day day = options.date.value_or(today);
    const std::optional<std::string> share = record::ShareText(entries, day, TESSAL_PAGE_URL);
    if (!share) {
      return "no puzzle of the day was played on " + record::DateText(day) + " (record " + path +
             ")";
    }
    text = *share;
    return {};
  }
  const record::Stats stats = record::ComputeStats(entries, today);
  // Only the plain text gets the path line; in front of JSON it would spoil the document.
  text =
      options.json ? record::StatsJson(stats) : "Record: " + path + "\n" + record::StatsText(stats);
  return {};
}

}  // namespace tessal::shell
