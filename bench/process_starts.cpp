// Whole-process starts of the program, side by side: each command started in turn, many times,
// each run timed from fork to exit, with its processor time and peak memory from wait4. Prints
// the medians of each command and its ratio to `tessal --version`.
// Usage: tessal_process_starts PROGRAM [RUNS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One timed execution. The zeros stay when RunOnce returns early because fork or wait4 failed.
struct Run {
  double wallMs = 0;
  double cpuMs = 0;
  long peakKb = 0;
};

// The name is only the printed label. RunOnce takes the args, and each timed run adds one entry to
// runs, which Median reads at the end.
struct Command {
  std::string name;
  std::vector<std::string> args;  // after the program
  std::vector<Run> runs;
};

// For example, 1 s and 250,000 us give 1000 + 250 = 1250 ms.
double Milliseconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Runs the program with the arguments, output thrown away; false if it did not exit with 0.
bool RunOnce(const std::string& program, const std::vector<std::string>& args, Run& run) {
  // The pointers borrow the strings of program and args, which outlive the call; execv needs the
  // closing null pointer to find the end of the list.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // The child leaves by _exit so that it does not flush the stdio buffers it inherited from the
    // parent a second time. Both codes are nonzero, so a failed redirection or execv makes RunOnce
    // return false. stderr stays open for the program's own messages.
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "r", stdin)) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child, where getrusage would add up all the children
  // waited for so far.
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  run.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.cpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
  // Linux counts ru_maxrss in kilobytes; main divides by 1024 to print MB.
  run.peakKb = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sorts a copy of the chosen field, so the runs keep their order. It needs at least one run. With
// 21 runs it takes values[10]; the four values 1, 2, 3, 10 give (2 + 3) / 2 = 2.5.
template <typename Field>
double Median(const std::vector<Run>& runs, Field field) {
  std::vector<double> values;
  for (const Run& r : runs) values.push_back(static_cast<double>(field(r)));
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: tessal_process_starts PROGRAM [RUNS]\n");
    return 2;
  }
  const std::string program = argv[1];
  // atoi turns text that is no number into 0, which the check below rejects.
  const int runs = argc == 3 ? std::atoi(argv[2]) : 21;
  if (runs < 1) {
    std::fprintf(stderr, "tessal_process_starts: RUNS must be at least 1\n");
    return 2;
  }
  // A writable array, because mkdtemp replaces the X's in place.
  char folder[] = "/tmp/tessal-starts-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    std::perror("tessal_process_starts: mkdtemp");
    return 1;
  }
  const std::string dir = folder;
  // The first command is the base of the ratios, and the targets array further down follows this
  // order.
  std::vector<Command> commands = {
      {"tessal --version", {"--version"}, {}},
      {"tessal explain --puzzle 1", {"explain", "--puzzle", "1"}, {}},
      {"headless screenshot",
       {"--headless", "--seed", "7", "--keys", "2", "--screenshot", dir + "/shot.png"},
       {}},
      {"tessal print --count 1",
       {"print", "--count", "1", "--seed", "7", "-o", dir + "/one.pdf"},
       {}},
  };
  // Warm the file cache once, then the commands in turns.
  int failed = 0;
  // The loop goes on after a failure so that each failing command is named; any failure then skips
  // both timed loops.
  for (Command& c : commands) {
    Run ignored;
    if (!RunOnce(program, c.args, ignored)) {
      std::fprintf(stderr, "tessal_process_starts: %s failed\n", c.name.c_str());
      ++failed;
    }
  }
  // One run of each command per round, so that a slow change in the machine's load falls on all of
  // them alike. Failure is checked between rounds, so a round once begun is finished.
  for (int i = 0; i < runs && failed == 0; ++i) {
    for (Command& c : commands) {
      Run run;
      if (!RunOnce(program, c.args, run)) ++failed;
      c.runs.push_back(run);
    }
  }
  // The big sheet: fewer runs, it takes a second or more.
  Command sheet{"tessal print --count 1000",
                {"print", "--count", "1000", "--seed", "7", "-o", dir + "/many.pdf"},
                {}};
  for (int i = 0; i < 3 && failed == 0; ++i) {
    Run run;
    if (!RunOnce(program, sheet.args, run)) ++failed;
    sheet.runs.push_back(run);
  }
  // Cleaning up comes before the failure check so that a failed run leaves no folder behind. rmdir
  // removes only an empty folder, hence the files go first.
  for (const char* file : {"/shot.png", "/one.pdf", "/many.pdf"}) {
    std::remove((dir + file).c_str());
  }
  rmdir(folder);
  if (failed != 0) {
    std::fprintf(stderr, "tessal_process_starts: a run failed\n");
    return 1;
  }

  const auto wall = [](const Run& r) { return r.wallMs; };
  const auto cpu = [](const Run& r) { return r.cpuMs; };
  const auto peak = [](const Run& r) { return r.peakKb; };
  // From here on failed is 0, so every command has its full number of runs and Median has values
  // to work on.
  const double baseWall = Median(commands[0].runs, wall);
  const double baseCpu = Median(commands[0].runs, cpu);
  std::printf("whole-process starts, medians of %d runs each, in turns (wall; processor):\n", runs);
  // Indexed together with commands, so a new command needs an entry here. The first is empty
  // because the base has no ratio.
  const char* targets[] = {"", "target at most 1.5", "target at most 1.5", "target at most 2"};
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const double w = Median(commands[i].runs, wall);
    const double p = Median(commands[i].runs, cpu);
    if (i == 0) {
      std::printf("  %s: %.1f ms; %.1f ms processor\n", commands[i].name.c_str(), w, p);
    } else {
      std::printf(
          "  %s: %.2f times tessal --version (%.1f ms; %.1f ms processor, %.2f times; %s)\n",
          commands[i].name.c_str(), w / baseWall, w, p, p / baseCpu, targets[i]);
    }
  }
  std::printf("tessal print --count 1000 into PDF: %.2f s, peak memory %.1f MB (median of %zu)\n",
              Median(sheet.runs, wall) / 1e3, Median(sheet.runs, peak) / 1024.0, sheet.runs.size());
  return 0;
}
