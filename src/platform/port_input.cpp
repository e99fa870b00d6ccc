// The port's own input among the keys: clicks and taps, and the port keys.
#include "platform/port_input.h"

#include <map>
#include <variant>

#include "platform/keyboard.h"
#include "platform/overlay.h"

namespace tessal::platform {
namespace {

ClickMeaning clickMeaning = nullptr;
std::map<std::string, PanelText> portKeys;

// What each kind of input in the queue does when it comes to the front; a key for the program is
// returned.
struct Take {
  KeyQueue& waiting;

  std::optional<std::string> operator()(std::string key) const {
    if (const auto port = portKeys.find(key); port != portKeys.end()) {
      ShowTextPanel(port->second());
      return std::nullopt;
    }
    return key;
  }
  std::optional<std::string> operator()(const Click& click) const {
    if (clickMeaning == nullptr) return std::nullopt;
    const std::vector<std::string> keys = clickMeaning(click.at.x, click.at.y);
    waiting.insert(waiting.begin(), keys.begin(), keys.end());
    return std::nullopt;
  }
};

}  // namespace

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
    Input entry = std::move(waiting.front());
    waiting.pop_front();
    if (TextPanelShown()) {
      HideTextPanel();
      continue;
    }
    if (auto key = std::visit(Take{waiting}, std::move(entry))) return key;
  }
  return std::nullopt;
}

void ResetPortInput() {
  clickMeaning = nullptr;
  portKeys.clear();
  HideTextPanel();
}

}  // namespace tessal::platform
