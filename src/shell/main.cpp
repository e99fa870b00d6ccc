// The program's entry: installs the window backend and runs the game.
#include "platform/backend.h"
#include "platform/end.h"
#include "platform/sdl_backend.h"
#include "shell/program.h"

int main() {
  using namespace tessal;
  platform::InstallStopSignals();
  platform::SdlBackend window;
  platform::InstallBackend(&window);
  const platform::ProgramEnd end = shell::RunProgram();
  window.Shutdown();
  platform::InstallBackend(nullptr);
  return end.exitCode;
}
