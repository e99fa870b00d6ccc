// Every way out of the whole program in its window (SDL's dummy driver, asked for by name): Esc,
// closing the window and the stop signals, in every state the program can be in, and a flood of
// keys that must all arrive in order.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/generator.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/end.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sdl_backend.h"
#include "play/puzzle.h"
#include "shell/program.h"

namespace tessal::reliability {
namespace {

using Clock = std::chrono::steady_clock;

const std::string kEscKey(1, platform::kEsc);
const std::string kEnterKey(1, platform::kEnter);

// Random numbers that hide King A8, Queen B5, Bishop C2, Knight E7 and Rook F4.
std::vector<double> KnownPosition() {
  const int coordinates[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 4, 3, 5, 2, 4, 3, 7, 5, 2, 6, 5};
  std::vector<double> numbers;
  for (int c : coordinates) numbers.push_back((2 * c - 1) / 16.0);
  return numbers;
}
const char kRightGuess[] = "1a82b53c24e75f4";
const char kWrongGuess[] = "1a82b53c24e75f3";

std::vector<std::string> Keys(std::string_view text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

// How the user leaves.
enum class Way { kPressEsc, kQuit, kCloseWindow, kSigInt, kSigTerm };

const char* NameOf(Way way) {
  switch (way) {
    case Way::kPressEsc:
      return "Esc";
    case Way::kQuit:
      return "Quit";
    case Way::kCloseWindow:
      return "CloseWindow";
    case Way::kSigInt:
      return "SigInt";
    case Way::kSigTerm:
      return "SigTerm";
  }
  return "?";
}

void PushKey(const std::string& key) {
  SDL_Event e{};
  if (key == kEscKey || key == kEnterKey) {
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key == kEscKey ? SDLK_ESCAPE : SDLK_RETURN;
  } else {
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, key.c_str(), sizeof e.text.text - 1);
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The program's window, with a script of what the user does at each key read: one key, or the
// way out. A key goes through SDL's event queue like a typed one.
class ScriptedWindow : public platform::Backend {
 public:
  struct Step {
    std::vector<std::string> keys;    // pressed at this read, all at once
    bool leaveAtNextDrawing = false;  // then the way out, at the next drawing request
  };

  std::string OpenDisplay() override { return window.OpenDisplay(); }
  void Present(const platform::Pixels& p, const platform::Palette& c) override {
    window.Present(p, c);
  }
  bool CollectKeys(platform::KeyQueue& keys) override {
    ++collects;
    WatchVerdict();
    if (keys.empty()) {
      if (next < script.size()) {
        const Step& step = script[next++];
        for (const auto& key : step.keys) PushKey(key);
        if (step.leaveAtNextDrawing) leavePending = true;
        if (step.keys.empty() && !step.leaveAtNextDrawing) Leave();
      } else if (++idleReads > kIdleLimit) {
        throw std::runtime_error("the program is still waiting for keys after the script");
      }
    }
    return window.CollectKeys(keys);
  }
  void WaitForInput() override { window.WaitForInput(); }
  void Shutdown() override { window.Shutdown(); }

  // The way out, now.
  void Leave() {
    leftAt = Clock::now();
    left = true;
    SDL_Event e{};
    switch (way) {
      case Way::kPressEsc:
        PushKey(kEscKey);
        break;
      case Way::kQuit:
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        break;
      case Way::kCloseWindow:
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = window.WindowId();
        SDL_PushEvent(&e);
        break;
      case Way::kSigInt:
        raise(SIGINT);
        break;
      case Way::kSigTerm:
        raise(SIGTERM);
        break;
    }
  }

  void OnDrawing() {
    if (!leavePending) return;
    leavePending = false;
    Leave();
  }

  // Counts the key reads at which a verdict is shown: one per verdict while keys are waiting.
  void WatchVerdict() {
    std::string row;
    for (int column = 1; column <= 40; ++column) {
      row.push_back(static_cast<char>(platform::TextAt(play::kVerdictRow, column)));
    }
    if (row == play::kWrongVerdict) ++wrongVerdicts;
    if (row == play::kCorrectVerdict) ++correctVerdicts;
  }

  static constexpr int kIdleLimit = 50;

  platform::SdlBackend window;
  Way way = Way::kQuit;
  std::vector<Step> script;
  std::size_t next = 0;
  int collects = 0;  // one per key read while keys are waiting
  int idleReads = 0;
  bool leavePending = false;
  bool left = false;
  Clock::time_point leftAt{};
  int wrongVerdicts = 0;
  int correctVerdicts = 0;
};

ScriptedWindow* watched = nullptr;

void OnDrawing(const platform::DrawRequest&) {
  if (watched != nullptr) watched->OnDrawing();
}

class WaysOut : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    platform::ResetChance();
    platform::SetFixedSeed(99);
    platform::ScriptRandomNumbers(KnownPosition());
    platform::ClearStopRequest();
    platform::InstallStopSignals();
    installed.emplace(program);
    watched = &program;
    platform::ObserveDrawing(OnDrawing);
  }
  void TearDown() override {
    platform::ObserveDrawing(nullptr);
    watched = nullptr;
    installed.reset();
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    platform::ClearStopRequest();
  }

  // One key per read, in order.
  void Press(std::string_view text) {
    for (auto& key : Keys(text)) program.script.push_back({{key}, false});
  }
  void PressAndLeaveWhileDrawing(const std::string& key) {
    program.script.push_back({{key}, true});
  }
  void LeaveNow() { program.script.push_back({{}, false}); }

  // Runs the program and checks that it ended as the user asked, with its window closed.
  void ExpectEndedCleanly() {
    const platform::ProgramEnd end = shell::RunProgram();
    EXPECT_EQ(end.reason, platform::EndReason::kEnded);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_TRUE(program.left) << "ended before the way out was taken";
    EXPECT_EQ(program.next, program.script.size()) << "ended before the script was played";
    EXPECT_FALSE(program.window.IsOpen()) << "the window is still open";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL's video is still running";
  }

  ScriptedWindow program;
  std::optional<platform::ScopedBackend> installed;
};

// The states, each reached by its keys; the way out is taken at the next key read, or for the
// generating states, at the first drawing request of the new puzzle, so that it is waiting
// through the board's set-up and the whole generation and marking.
struct State {
  const char* name;
  const char* keys;      // one key per read
  bool whileGenerating;  // the last key starts a puzzle; leave at its first drawing
  bool verdictWait;      // Esc here only dismisses; a second Esc ends
};

const State kStates[] = {
    {"Menu", "", false, false},
    {"PieceStage", "2", false, false},
    {"FileStage", "21", false, false},
    {"RankStage", "21a", false, false},
    {"PieceStageAfterAPiece", "21a8", false, false},
    {"FileStageOfTheLastPiece", "21a82b53c24e75", false, false},
    {"RankStageOfTheLastPiece", "21a82b53c24e75f", false, false},
    {"WrongVerdictWait", "21a82b53c24e75f3", false, true},
    {"PieceStageAfterTheWrongVerdict", "21a82b53c24e75f3x", false, false},
    {"CorrectVerdictWait", "21a82b53c24e75f4", false, true},
    {"PieceStageOfTheNextPuzzle", "21a82b53c24e75f4x", false, false},
    {"GeneratingTheFirstPuzzle", "2", true, false},
    {"GeneratingTheNextPuzzle", "21a82b53c24e75f4x", true, false},
    {"RedrawAfterTheWrongVerdict", "21a82b53c24e75f3x", true, false},
};

void PrintTo(const State& state, std::ostream* out) {
  *out << state.name;
}
void PrintTo(Way way, std::ostream* out) {
  *out << NameOf(way);
}

class EveryWayOut : public WaysOut, public ::testing::WithParamInterface<std::tuple<State, Way>> {};

TEST_P(EveryWayOut, EndsWithCodeZeroAndClosesTheWindow) {
  const auto& [state, way] = GetParam();
  program.way = way;
  const std::string keys = state.keys;
  if (state.whileGenerating) {
    Press(keys.substr(0, keys.size() - 1));
    PressAndLeaveWhileDrawing(keys.substr(keys.size() - 1));
  } else {
    Press(keys);
    LeaveNow();
  }
  if (way == Way::kPressEsc && state.verdictWait) {
    // Esc only dismisses the verdict; the program goes on to the piece stage, where Esc ends it.
    LeaveNow();
  }
  const auto start = Clock::now();
  ExpectEndedCleanly();
  const auto ended = Clock::now();
  if (state.whileGenerating) {
    const double ms = std::chrono::duration<double, std::milli>(ended - program.leftAt).count();
    std::printf(
        "%s by %s: ended %.2f ms after the way out was taken (generation: %u attempts; "
        "whole run %.2f ms)\n",
        state.name, NameOf(way), ms, model::LastGenerationAttempts(),
        std::chrono::duration<double, std::milli>(ended - start).count());
    RecordProperty("ms_from_leaving_to_end", std::to_string(ms));
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<State, Way>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + NameOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(AllStates, EveryWayOut,
                         ::testing::Combine(::testing::ValuesIn(kStates),
                                            ::testing::Values(Way::kPressEsc, Way::kQuit,
                                                              Way::kCloseWindow, Way::kSigInt,
                                                              Way::kSigTerm)),
                         CaseName);

// Esc while a verdict is shown is taken by the verdict: the program goes on and shows the next
// board; it ends only at the Esc after it.
TEST_F(WaysOut, EscAtAVerdictOnlyDismissesIt) {
  program.way = Way::kPressEsc;
  Press("21a82b53c24e75f3");  // wrong verdict
  Press(kEscKey);             // dismissed
  Press("1a82b53c24e75f4");   // correct verdict
  Press(kEscKey);             // dismissed; the next puzzle starts
  LeaveNow();
  ExpectEndedCleanly();
  EXPECT_EQ(program.wrongVerdicts, 1);
  EXPECT_EQ(program.correctVerdicts, 1);
}

// Thousands of keys queued in SDL before the program reads the first: wrong attempts, each
// dismissed, then the right one. Were one key lost, doubled or out of place, the attempts would
// go out of step and the verdicts would differ.
TEST_F(WaysOut, AKeyFloodLosesNoKeyAndKeepsTheirOrder) {
  constexpr int kWrongAttempts = 250;
  std::vector<std::string> flood = {"2"};
  const std::string strays[] = {"0", "9", "x", "\xc3\xa9", kEnterKey};  // é is 82h
  int n = 0;
  for (int attempt = 0; attempt < kWrongAttempts; ++attempt) {
    for (char c : std::string(kWrongGuess)) {
      flood.push_back(strays[n++ % 5]);
      flood.emplace_back(1, c);
    }
    flood.push_back(attempt % 2 == 0 ? kEscKey : "q");  // dismisses the wrong verdict
  }
  for (char c : std::string(kRightGuess)) flood.emplace_back(1, c);
  flood.push_back(kEnterKey);  // dismisses the correct verdict
  flood.push_back(kEscKey);    // ends at the next puzzle's piece stage
  ASSERT_GT(flood.size(), 7000u);

  program.way = Way::kQuit;
  program.script.push_back({flood, false});
  const platform::ProgramEnd end = shell::RunProgram();
  EXPECT_EQ(end.reason, platform::EndReason::kEnded);
  EXPECT_EQ(program.wrongVerdicts, kWrongAttempts);
  EXPECT_EQ(program.correctVerdicts, 1);
  EXPECT_FALSE(program.left);
  // The flood arrived at the first key read, which took its first key; every read took one key.
  EXPECT_EQ(program.collects, static_cast<int>(flood.size()));
  EXPECT_FALSE(program.window.IsOpen());
}

}  // namespace
}  // namespace tessal::reliability
