// The port's own input among the keys: clicks and taps, and the port keys.
#include "platform/port_input.h"

#include <variant>

#include "platform/keyboard.h"
#include "platform/overlay.h"

namespace tessal::platform {
namespace {

ClickMeaning clickMeaning = nullptr;
RightClickMeaning rightClickMeaning = nullptr;
// The port keys: F1, F2 and F3 (a handful at most), by extended code.
struct PortKey {
  char code;
  PanelMaker panel;
};
std::vector<PortKey> portKeys;

// The panel of the port key a key text stands for, or nullptr.
PanelMaker PortKeyPanel(const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return nullptr;
  for (const PortKey& port : portKeys) {
    if (port.code == key[1]) return port.panel;
  }
  return nullptr;
}

// What each kind of input in the queue does when it comes to the front; a key for the program is
// returned.
struct Take {
  KeyQueue& waiting;

  std::optional<std::string> operator()(std::string key) const { return key; }
  std::optional<std::string> operator()(const Click& click) const {
    if (clickMeaning == nullptr) return std::nullopt;
    const std::vector<std::string> keys = clickMeaning(click.at.x, click.at.y);
    // Ahead of what waits, in their order.
    waiting.insert(waiting.begin(), keys.begin(), keys.end());
    return std::nullopt;
  }
  std::optional<std::string> operator()(const RightClick& click) const {
    if (rightClickMeaning != nullptr) rightClickMeaning(click.at.x, click.at.y);
    return std::nullopt;
  }
};

}  // namespace

void SetClickMeaning(ClickMeaning meaning) {
  clickMeaning = meaning;
}

void SetRightClickMeaning(RightClickMeaning meaning) {
  rightClickMeaning = meaning;
}

void SetPortKey(char code, PanelMaker panel) {
  std::erase_if(portKeys, [code](const PortKey& port) { return port.code == code; });
  if (panel != nullptr) portKeys.push_back({code, panel});
}

std::optional<std::string> TakeProgramKey(KeyQueue& waiting) {
  while (!waiting.empty()) {
    Input entry = std::move(waiting.front());
    waiting.erase(waiting.begin());
    if (const auto* key = std::get_if<std::string>(&entry)) {
      if (const PanelMaker panel = PortKeyPanel(*key)) {
        ShowPanel(panel());
        continue;
      }
    }
    if (PanelShown()) {
      PanelKey(entry);
      continue;
    }
    if (auto key = std::visit(Take{waiting}, std::move(entry))) return key;
  }
  return std::nullopt;
}

void ResetPortInput() {
  clickMeaning = nullptr;
  rightClickMeaning = nullptr;
  portKeys = std::vector<PortKey>();  // its memory too
  ResetOverlay();
}

}  // namespace tessal::platform
