// Helpers for the command-line tests: running the built program and reading the PNGs it writes.
#include "cli_support.h"

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

// Starts programs as child processes and collects what they leave behind: exit status, output
// text, files and pictures. A run sends the child's stdout and stderr to files in a temporary
// directory of its own, waits for the child to end, and reads both files back before that
// directory is removed. PNGs are decoded with libpng into separate colour and alpha arrays, and
// one that cannot be decoded comes back as a picture of width 0.
extern char** environ;

namespace tessal::cli_test {
namespace {

// The '=' in each name makes it match whole names only. The comparison starts at the entry's first
// character, so DISPLAY= does not cover WAYLAND_DISPLAY=.
bool IsDisplayVariable(const char* entry) {
  for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}) {
    if (std::strncmp(entry, name, std::strlen(name)) == 0) return true;
  }
  return false;
}

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::filesystem::path& dir, const Environment& extra) {
  TempDir capture;
  const std::string outPath = capture / "stdout";
  const std::string errPath = capture / "stderr";

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> set;
  for (const auto& [name, value] : extra) set.push_back(name + "=" + value);
  auto isSet = [&](const char* entry) {
    for (const auto& [name, value] : extra) {
      // The '=' test keeps a name such as TZ from matching an inherited TZDIR=... entry.
      if (std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=') {
        return true;
      }
    }
    return false;
  };
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (!IsDisplayVariable(*e) && !isSet(*e)) env.push_back(*e);
  }
  // Pointers into set are taken once it is full, since a later push_back could move its strings.
  // These entries skip the display filter, so a caller can set DISPLAY again through extra.
  for (std::string& entry : set) env.push_back(entry.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  const std::string dirText = dir.string();
  // The actions run in the order they were added, so the capture files are opened before the child
  // changes directory.
  posix_spawn_file_actions_addchdir_np(&actions, dirText.c_str());

  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + program);
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0) {
  }
  Outcome outcome;
  // A child ended by SIGABRT (6) gives 134.
  outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  outcome.out = ReadFile(outPath);
  outcome.err = ReadFile(errPath);
  return outcome;
}

Outcome RunTessal(const std::vector<std::string>& args, const std::filesystem::path& dir,
                  const Environment& env) {
  return RunProgram(TESSAL_BINARY, args, dir, env);
}

std::uint32_t Picture::At(int x, int y) const {
  // In a picture 320 wide, pixel (1, 2) starts at byte (2 * 320 + 1) * 3 = 1923.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return static_cast<std::uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
}

int Picture::Alpha(int x, int y) const {
  return alpha.empty() ? 255 : alpha[static_cast<std::size_t>(y) * width + x];
}

Picture ReadPng(const std::filesystem::path& path) {
  Picture picture;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return picture;
  png_byte signature[8];
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    return picture;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return picture;
  }
  // With no error handler installed, libpng reports an error in the calls below by jumping back
  // here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Picture{};
  }
  png_init_io(png, file.get());
  // The signature check has already consumed the first 8 bytes, and libpng must not expect them
  // again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const int type = png_get_color_type(png, info);
  // Palette, grey and 16-bit images stop here, so a row below is exactly width * channels bytes.
  if ((type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) ||
      png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
  }
  const int channels = type == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  std::vector<std::uint8_t> data(static_cast<std::size_t>(width) * height * channels);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = &data[static_cast<std::size_t>(y) * width * channels];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  picture.width = width;
  picture.height = height;
  for (std::size_t i = 0; i < data.size(); i += channels) {
    picture.rgb.insert(picture.rgb.end(), {data[i], data[i + 1], data[i + 2]});
    // For an RGB file alpha stays empty, which Alpha() reads as 255 everywhere.
    if (channels == 4) picture.alpha.push_back(data[i + 3]);
  }
  return picture;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tessal-cli-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name only after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tessal::cli_test
