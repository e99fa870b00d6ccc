// Helpers for the command-line tests: running the built program and reading the PNGs it writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tessal::cli_test {

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;  // all of stdout
  std::string err;  // all of stderr
};

// Runs the program with the arguments, in `dir`, with no display reachable (DISPLAY,
// WAYLAND_DISPLAY and SDL_VIDEODRIVER unset), so that a run that should not open a window
// ends with "Illegal function call" instead of waiting for keys. `env` sets more variables.
using Environment = std::vector<std::pair<std::string, std::string>>;
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::filesystem::path& dir = std::filesystem::temp_directory_path(),
                   const Environment& env = {});

// The tessal built with these tests.
Outcome RunTessal(const std::vector<std::string>& args,
                  const std::filesystem::path& dir = std::filesystem::temp_directory_path(),
                  const Environment& env = {});

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;         // row by row, three bytes a pixel
  std::vector<std::uint8_t> alpha;       // one byte a pixel; empty when the PNG has no alpha
  std::uint32_t At(int x, int y) const;  // 0xRRGGBB
  int Alpha(int x, int y) const;         // 0 transparent .. 255 opaque
};

// Decodes an 8-bit RGB or RGBA PNG; an empty picture where the file is not one.
Picture ReadPng(const std::filesystem::path& path);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);

// A fresh empty directory under the system's temporary directory, removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The names of the files in it.
  std::vector<std::string> Files() const;

 private:
  std::filesystem::path path_;
};

}  // namespace tessal::cli_test
