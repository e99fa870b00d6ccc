// The backend the platform services talk to.
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

namespace tessal::platform {
namespace {
Backend* active = nullptr;
}

Backend& ActiveBackend() {
  if (active == nullptr) {
    std::fputs("tessal: no platform backend installed\n", stderr);
    std::abort();
  }
  return *active;
}

void InstallBackend(Backend* backend) {
  active = backend;
}

bool HasBackend() {
  return active != nullptr;
}

ScopedBackend::ScopedBackend(Backend& backend) : backend_(backend), previous_(active) {
  active = &backend;
}

ScopedBackend::~ScopedBackend() {
  // Shuts down while this backend is still the active one, and only then restores the previous.
  // Nested scopes must therefore end in reverse order, or `active` could be left pointing at a
  // destroyed backend.
  backend_.Shutdown();
  active = previous_;
}

}  // namespace tessal::platform
