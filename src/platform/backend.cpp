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

}  // namespace tessal::platform
