// For the browser test: runs the program headless with a seed, keys and a first puzzle, and prints
// what the page should show afterwards, with the hidden position, the puzzle's number and the
// text rows, as one line of JSON.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/board.h"
#include "model/puzzle_number.h"
#include "model/solver.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/end.h"
#include "platform/headless_backend.h"
#include "platform/internal/cp437.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "shell/help.h"
#include "shell/key_escapes.h"
#include "shell/program.h"

namespace {

using namespace tessal;

// Prints the reference result of one run: main decodes the arguments, plays the keys through
// RunProgram on a headless backend, then gathers the end reason, the model's state, the text rows
// and the last presented picture into a JSON line, which it writes in one go at the end. The
// picture becomes RGBA bytes through its palette and is written in base 64, while text passes
// through JsonString. A wrong number of arguments or keys that cannot be decoded end with status 2
// and a message on standard error.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t b0 = bytes[i];
    const std::uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const std::uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    const std::uint32_t n = (b0 << 16) | (b1 << 8) | b2;
    out.push_back(kDigits[(n >> 18) & 63]);
    out.push_back(kDigits[(n >> 12) & 63]);
    // Missing bytes of the last group count as 0 and their digits are replaced by =: the single
    // byte FF gives /w==.
    out.push_back(i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kDigits[n & 63] : '=');
  }
  return out;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

const char* EndName(platform::EndReason reason) {
  switch (reason) {
    case platform::EndReason::kEnded:
      return "ended";
    case platform::EndReason::kKeysRanOut:
      return "keys ran out";
    case platform::EndReason::kFailed:
      return "failed";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fputs(
        "usage: tessal_web_reference SEED KEYS [PUZZLE [touch]] (KEYS as --keys takes them;\n"
        "touch: the help a touch screen gets)\n",
        stderr);
    return 2;
  }
  shell::SetHelpDevice(argc == 5 && std::string_view(argv[4]) == "touch"
                           ? shell::HelpDevice::kTouch
                           : shell::HelpDevice::kKeyboard);
  const int firstPuzzle = argc == 4 ? std::atoi(argv[3]) : 0;
  // strtoul turns text that does not start with a number into 0, and such a seed is accepted.
  const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
  std::vector<platform::Input> keys;
  const std::string problem = shell::DecodeKeys(argv[2], keys);
  if (!problem.empty()) {
    std::fprintf(stderr, "tessal_web_reference: %s\n", problem.c_str());
    return 2;
  }

  platform::ResetChance();
  platform::SetFixedSeed(seed);
  platform::HeadlessBackend backend(keys);
  // The lambda limits the installation to the run; backend itself outlives it, so its presented
  // picture and count can still be read below.
  const platform::ProgramEnd end = [&] {
    const platform::ScopedBackend installed(backend);
    return shell::RunProgram(firstPuzzle);
  }();

  // What the page shows: the last picture the program presented, in its palette.
  std::vector<std::uint8_t> rgba;
  rgba.reserve(platform::kScreenWidth * platform::kScreenHeight * 4);
  for (std::uint8_t index : backend.PresentedPixels()) {
    const platform::Rgb c = backend.PresentedPalette()[index];
    rgba.insert(rgba.end(), {c.r, c.g, c.b, 0xFF});
  }

  std::string json = "{\"end\":" + JsonString(EndName(end.reason)) + ",\"hidden\":[";
  // Ten numbers: the file and row of each of the five pieces in turn, King first.
  for (int i = 0; i < 10; ++i) {
    json += (i > 0 ? "," : "") + std::to_string(model::HiddenPosition[i]);
  }
  json += "],\"puzzle\":" + std::to_string(play::CurrentPuzzle());
  // How many hints F2 has for the board shown: the steps of the solver's chain.
  json += ",\"hints\":" + std::to_string(model::Solve(model::CountsOnBoard()).steps.size());
  // Without a valid puzzle number the grade key is left out altogether, so a reader of the JSON
  // must not count on it.
  if (model::IsPuzzleNumber(play::CurrentPuzzle())) {
    json +=
        ",\"grade\":" + JsonString(model::GradeName(model::GradeOfPuzzle(play::CurrentPuzzle())));
  }
  json += ",\"text\":[";
  for (int row = 1; row <= platform::kTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= platform::kTextColumns; ++column) {
      const std::uint8_t c = platform::TextAt(row, column);
      // A cell holding 0 becomes a space, so that the row keeps its full width and no zero byte
      // reaches the conversion to UTF-8.
      line.push_back(c == 0 ? ' ' : static_cast<char>(c));
    }
    json += (row > 1 ? "," : "") + JsonString(platform::Utf8FromCp437(line));
  }
  json += "],\"presents\":" + std::to_string(backend.PresentCount());
  json += ",\"rgba\":\"" + Base64(rgba) + "\"}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
