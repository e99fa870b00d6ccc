// The port's own input among the keys: clicks and taps, and the port keys.
#include "platform/port_input.h"

#include <charconv>
#include <map>

#include "platform/keyboard.h"
#include "platform/overlay.h"

namespace tessal::platform {
namespace {

constexpr std::string_view kClickPrefix{"\0click ", 7};

ClickMeaning clickMeaning = nullptr;
std::map<std::string, PanelText> portKeys;

// A whole decimal number 0..limit - 1 from the start of the text, and what follows it.
std::optional<int> Coordinate(std::string_view& text, int limit) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() || value < 0 || value >= limit) {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

}  // namespace

std::string ClickKey(int x, int y) {
  return std::string(kClickPrefix) + std::to_string(x) + "," + std::to_string(y);
}

std::optional<PicturePoint> ClickOf(std::string_view entry) {
  if (!entry.starts_with(kClickPrefix)) return std::nullopt;
  entry.remove_prefix(kClickPrefix.size());
  const auto x = Coordinate(entry, kScreenWidth);
  if (!x || !entry.starts_with(',')) return std::nullopt;
  entry.remove_prefix(1);
  const auto y = Coordinate(entry, kScreenHeight);
  if (!y || !entry.empty()) return std::nullopt;
  return PicturePoint{*x, *y};
}

void SetClickMeaning(ClickMeaning meaning) {
  clickMeaning = meaning;
}

void SetPortKey(char code, PanelText panel) {
  if (panel == nullptr) {
    portKeys.erase(ExtendedKey(code));
  } else {
    portKeys[ExtendedKey(code)] = panel;
  }
}

std::optional<std::string> TakeProgramKey(KeyQueue& waiting) {
  while (!waiting.empty()) {
    std::string entry = std::move(waiting.front());
    waiting.pop_front();
    if (TextPanelShown()) {
      HideTextPanel();
      continue;
    }
    if (const auto port = portKeys.find(entry); port != portKeys.end()) {
      ShowTextPanel(port->second());
      continue;
    }
    if (const auto click = ClickOf(entry)) {
      if (clickMeaning == nullptr) continue;
      const std::vector<std::string> keys = clickMeaning(click->x, click->y);
      waiting.insert(waiting.begin(), keys.begin(), keys.end());
      continue;
    }
    if (entry.starts_with(kClickPrefix)) continue;  // a malformed click means nothing
    return entry;
  }
  return std::nullopt;
}

void ResetPortInput() {
  clickMeaning = nullptr;
  portKeys.clear();
  HideTextPanel();
}

}  // namespace tessal::platform
