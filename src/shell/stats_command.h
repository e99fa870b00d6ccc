// tessal stats: the figures of the record, or the line to share about a day's puzzle.
#pragma once

namespace tessal::shell {

// Runs `tessal stats` with its arguments (argv[0] is "stats"); returns the exit status: 0, 1 when
// the record cannot be read (what is wrong goes to standard error) or the day's puzzle was not
// played, 2 for a bad command line.
int RunStats(int argc, const char* const* argv);

}  // namespace tessal::shell
