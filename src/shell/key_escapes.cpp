// The --keys text: the keys and clicks of a headless run, written as text with escapes.
#include "shell/key_escapes.h"

#include <charconv>
#include <optional>
#include <utility>

#include "platform/keyboard.h"

namespace tessal::shell {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The pixel of a click escape's "(X,Y)" at the start of the text, and its length; none when it
// is not a pixel of the 320x200 picture.
std::optional<std::pair<platform::PicturePoint, std::size_t>> ClickEscape(std::string_view text) {
  std::size_t i = 0;
  auto number = [&](int limit) -> std::optional<int> {
    int value = 0;
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    const auto [stop, problem] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (problem != std::errc() || value >= limit) return std::nullopt;
    i = static_cast<std::size_t>(stop - text.data());
    return value;
  };
  auto take = [&](char c) { return i < text.size() && text[i++] == c; };
  if (!take('(')) return std::nullopt;
  const auto x = number(platform::kScreenWidth);
  if (!x || !take(',')) return std::nullopt;
  const auto y = number(platform::kScreenHeight);
  if (!y || !take(')')) return std::nullopt;
  return std::pair{platform::PicturePoint{*x, *y}, i};
}

// The key or click of the escape that starts after the backslash at text[i], and moves i to
// its last character; the problem when it is none.
std::string DecodeEscape(std::string_view text, std::size_t& i,
                         std::vector<platform::Input>& keys) {
  if (++i == text.size())
    return "the key text ends in a lone backslash (write \\\\ for a backslash)";
  switch (text[i]) {
    case 'r':
    case 'n':
      keys.emplace_back(std::string(1, platform::kEnter));
      return {};
    case 'e':
      keys.emplace_back(std::string(1, platform::kEsc));
      return {};
    case '\\':
      keys.emplace_back(std::string(1, '\\'));
      return {};
    case 'x': {
      const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
      const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
      if (high < 0 || low < 0) return "\\x in the key text needs two hex digits";
      keys.emplace_back(std::string(1, static_cast<char>(high * 16 + low)));
      i += 2;
      return {};
    }
    case 'F': {
      const char digit = i + 1 < text.size() ? text[i + 1] : '\0';
      if (digit < '1' || digit > '9') {
        return "\\F in the key text needs the number of a function key, 1 to 9";
      }
      keys.emplace_back(
          platform::ExtendedKey(static_cast<char>(platform::extended::kF1 + (digit - '1'))));
      i += 1;
      return {};
    }
    case 'm': {
      const auto click = ClickEscape(text.substr(i + 1));
      if (!click) return "\\m in the key text needs (X,Y), a pixel of the 320x200 picture";
      keys.emplace_back(platform::Click{click->first});
      i += click->second;
      return {};
    }
    case 'M': {
      const auto click = ClickEscape(text.substr(i + 1));
      if (!click) return "\\M in the key text needs (X,Y), a pixel of the 320x200 picture";
      keys.emplace_back(platform::RightClick{click->first});
      i += click->second;
      return {};
    }
    default:
      return std::string("unknown escape \\") + text[i] +
             " in the key text (known: \\r \\n \\e \\\\ \\xHH \\F1 \\m(X,Y) \\M(X,Y))";
  }
}

}  // namespace

std::string DecodeKeys(std::string_view text, std::vector<platform::Input>& keys) {
  keys.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      keys.emplace_back(std::string(1, text[i]));
      continue;
    }
    if (std::string problem = DecodeEscape(text, i, keys); !problem.empty()) {
      keys.clear();
      return problem;
    }
  }
  return {};
}

}  // namespace tessal::shell
