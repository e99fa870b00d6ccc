// Files that appear complete or not at all: written beside their place, then renamed into it.
#include "platform/complete_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>

namespace tessal::platform {
namespace {

// The signals that end a program from outside and that it can catch.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The hidden file being written, for the signal handler; null when there is none.
const char* volatile pendingFile = nullptr;
struct sigaction previousActions[std::size(kEndSignals)];

extern "C" void RemovePendingFileAndEnd(int signal) {
  const char* pending = pendingFile;
  if (pending != nullptr) unlink(pending);
  // The signal again with what it did before, so that the program ends as it would have.
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
    if (kEndSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  }
  raise(signal);
}

// The end signals held back while the hidden file and the record of it change together.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kEndSignals) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

// While one lives, an end signal removes the hidden file before the program ends. A signal the
// program ignores stays ignored.
class RemovedOnEndSignals {
 public:
  explicit RemovedOnEndSignals(const char* file) {
    pendingFile = file;
    struct sigaction action {};
    action.sa_handler = RemovePendingFileAndEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
      sigaction(kEndSignals[i], nullptr, &previousActions[i]);
      installed_[i] = previousActions[i].sa_handler != SIG_IGN;
      if (installed_[i]) sigaction(kEndSignals[i], &action, nullptr);
    }
  }
  // Called with the signals held.
  ~RemovedOnEndSignals() {
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
      if (installed_[i]) sigaction(kEndSignals[i], &previousActions[i], nullptr);
    }
    pendingFile = nullptr;
  }
  RemovedOnEndSignals(const RemovedOnEndSignals&) = delete;
  RemovedOnEndSignals& operator=(const RemovedOnEndSignals&) = delete;

 private:
  bool installed_[std::size(kEndSignals)] = {};
};

// "." + the target's name + ".XXXXXX", the target's name shortened (at a whole character) so
// that the hidden name is no longer than the folder allows whenever the target's name is not.
std::string HiddenTemplate(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const long most = pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t longest = most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
  constexpr std::size_t kAdded = 8;  // "." before, ".XXXXXX" after
  std::string name = target.filename().string();
  if (name.size() + kAdded > longest) {
    name.resize(longest > kAdded ? longest - kAdded : 0);
    while (!name.empty() && static_cast<unsigned char>(name.back()) >= 0x80) name.pop_back();
  }
  return (folder / ("." + name + ".XXXXXX")).string();
}

// Writes the open descriptor through `write`, then flushes it to the disk and closes it; empty
// on success, else why not.
std::string WriteAndClose(int fd, const ContentWriter& write) {
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    const std::string problem = std::strerror(errno);
    close(fd);
    return problem;
  }
  std::string problem = write(file);
  if (problem.empty() && (std::fflush(file) != 0 || fsync(fileno(file)) != 0)) {
    problem = std::strerror(errno);
  }
  if (std::fclose(file) != 0 && problem.empty()) problem = std::strerror(errno);
  return problem;
}

}  // namespace

std::string WriteCompleteFile(const std::string& path, const ContentWriter& write) {
  // A target that is there and is not a regular file (a device such as /dev/stdout, a pipe) is
  // written in place: nothing may be renamed onto it.
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return "cannot write " + path + ": " + std::strerror(errno);
    std::string problem = write(file);
    if (problem.empty() && std::fflush(file) != 0) problem = std::strerror(errno);
    if (std::fclose(file) != 0 && problem.empty()) problem = std::strerror(errno);
    return problem.empty() ? problem : "cannot write " + path + ": " + problem;
  }
  std::string hidden = HiddenTemplate(path);
  int fd = -1;
  std::optional<RemovedOnEndSignals> removed;
  {
    const HeldSignals held;
    fd = mkstemp(hidden.data());
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    removed.emplace(hidden.c_str());
  }
  std::string problem = WriteAndClose(fd, write);
  const HeldSignals held;
  // Only a file written whole takes the target's place.
  if (problem.empty() && std::rename(hidden.c_str(), path.c_str()) != 0) {
    problem = std::strerror(errno);
  }
  if (!problem.empty()) unlink(hidden.c_str());
  removed.reset();
  if (!problem.empty()) return "cannot write " + path + ": " + problem;
  return {};
}

}  // namespace tessal::platform
