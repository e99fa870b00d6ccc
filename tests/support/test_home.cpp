// Linked into every test binary: before anything runs, HOME and XDG_STATE_HOME point into the
// build tree, so that no test, and no program a test starts, writes to the real home.
#include <cstdlib>
#include <string>

namespace {

const bool kHomeSet = [] {
  const std::string home = TESSAL_TEST_HOME;
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
  return true;
}();

}  // namespace
