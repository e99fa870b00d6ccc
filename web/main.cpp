// The browser entry: runs the game on the page's canvas each time the page starts it.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>

#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/end.h"
#include "platform/web_backend.h"
#include "shell/program.h"

// Runs the program from a fresh start until it ends and returns its exit code; with hasSeed set,
// both start-up seedings use the seed instead of the clock (the page's ?seed=N). The program
// sleeps while it polls for keys, so the page calls this asynchronously and learns of the end
// when the call completes.
extern "C" EMSCRIPTEN_KEEPALIVE int tessal_run(int hasSeed, std::uint32_t seed) {
  using namespace tessal;
  platform::SetFixedSeed(hasSeed != 0 ? std::optional<std::uint32_t>(seed) : std::nullopt);
  platform::WebBackend page;
  const platform::ScopedBackend installed(page);
  return shell::RunProgram().exitCode;
}
