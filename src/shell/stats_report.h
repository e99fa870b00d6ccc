// What `tessal stats` writes: the record's figures, or the line to share about a day's puzzle.
#pragma once

#include <string>

#include "shell/options.h"

namespace tessal::shell {

// Reads the record (never writes it) and puts in `text` what tessal stats writes for these
// options. Returns what went wrong (the record cannot be read, the day's puzzle was not played),
// empty when nothing did.
std::string StatsReport(const StatsOptions& options, std::string& text);

}  // namespace tessal::shell
