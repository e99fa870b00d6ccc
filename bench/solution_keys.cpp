// Prints the keys that solve the first puzzles of a seed from the start-up menu (class 2, each
// puzzle's five pieces, a space to dismiss the congratulation), for a player script of the
// window measurements. Usage: tessal_solution_keys SEED PUZZLES.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/board.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/end.h"
#include "shell/program.h"

namespace {

using namespace tessal;

// Answers each key poll: "2" at the menu, then for each puzzle the keys of its hidden position,
// read when the puzzle's first key is asked for; Esc after the last one.
class Solver : public platform::Backend {
 public:
  explicit Solver(int puzzles) : left_(puzzles) {}

  std::string OpenDisplay() override { return {}; }
  void Present(const platform::Pixels&, const platform::Palette&) override {}
  bool CollectKeys(platform::KeyQueue& keys) override {
    if (!keys.empty()) return true;
    std::string next;
    if (!started_) {
      next = "2";
      started_ = true;
    } else if (left_-- > 0) {
      for (int piece = 1; piece <= model::kPieceCount; ++piece) {
        const int file = model::HiddenPosition[model::HiddenX(piece)];
        const int row = model::HiddenPosition[model::HiddenY(piece)];
        next += static_cast<char>('0' + piece);
        next += static_cast<char>('a' + file - 1);
        next += static_cast<char>('0' + model::RankOfRow(row));
      }
      next += ' ';
    } else {
      next = "\x1b";
    }
    for (char c : next) keys.emplace_back(std::string(1, c));
    typed_ += next;
    return true;
  }
  void WaitForInput() override {}
  void Shutdown() override {}

  const std::string& Typed() const { return typed_; }

 private:
  int left_;
  bool started_ = false;
  std::string typed_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tessal_solution_keys SEED PUZZLES\n", stderr);
    return 2;
  }
  platform::SetFixedSeed(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)));
  Solver solver(std::atoi(argv[2]));
  {
    const platform::ScopedBackend installed(solver);
    shell::RunProgram();
  }
  std::string keys = solver.Typed();
  keys.pop_back();  // the Esc stays with the caller
  std::printf("%s\n", keys.c_str());
  return 0;
}
