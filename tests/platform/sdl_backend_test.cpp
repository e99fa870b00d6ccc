// The window backend under SDL's dummy video driver: key mapping, fullscreen keys, quitting.
#include "platform/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/end.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace tessal::platform {
namespace {

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    ResetScreen();
    ResetKeyboard();
    ClearProgramEnd();
    installed.emplace(window);
    SetScreenMode(1);
  }
  void TearDown() override { installed.reset(); }

  static void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  static void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  static std::string NextKey() {
    for (int i = 0; i < 20; ++i) {
      std::string key = ReadKey();
      if (!key.empty()) return key;
    }
    return {};
  }

  SdlBackend window;
  std::optional<ScopedBackend> installed;
};

// The window is opened (SetUp) and titled without the process's character locale changing: the
// program never calls setlocale, so it is still the "C" every C++ program starts in.
TEST_F(SdlBackendTest, TheWindowLeavesTheLocaleAsItWas) {
  window.ShowCaption(
      Caption{.puzzle = 7, .title = "Tessal generator \u2014 puzzle 7", .label = ""});
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

TEST_F(SdlBackendTest, EventsBecomeKeyTextsInOrder) {
  PushText("b");
  PushKey(SDLK_RETURN);
  PushKey(SDLK_KP_ENTER);
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_UP);
  PushKey(SDLK_F1);
  PushKey(SDLK_F10);
  PushKey(SDLK_b);  // the key-down of a character key: its text comes as text input
  PushText("é7");   // several characters in one event; é is 82h in code page 437
  PushText("€");    // no code page 437 character: no key
  PushKey(SDLK_DELETE);

  const std::string expected[] = {"b",
                                  "\r",
                                  "\r",
                                  "\x1b",
                                  ExtendedKey(0x48),
                                  ExtendedKey(0x3B),
                                  ExtendedKey(0x44),
                                  "\x82",
                                  "7",
                                  ExtendedKey(0x53)};
  for (const auto& want : expected) EXPECT_EQ(NextKey(), want);
  EXPECT_EQ(ReadKey(), "");
}

TEST_F(SdlBackendTest, FullscreenKeysNeverReachTheProgram) {
  PushKey(SDLK_F11);
  PushKey(SDLK_RETURN, KMOD_LALT);
  PushText("x");
  EXPECT_EQ(NextKey(), "x");
  EXPECT_EQ(ReadKey(), "");
}

TEST_F(SdlBackendTest, F11AndAltEnterGoFullscreenAndBack) {
  ASSERT_FALSE(window.IsFullscreen());
  for (bool altEnter : {false, true}) {
    PushKey(altEnter ? SDLK_RETURN : SDLK_F11, altEnter ? KMOD_LALT : KMOD_NONE);
    PushText("f");
    EXPECT_EQ(NextKey(), "f");
    EXPECT_TRUE(window.IsFullscreen());
    PushKey(altEnter ? SDLK_RETURN : SDLK_F11, altEnter ? KMOD_LALT : KMOD_NONE);
    PushText("w");
    EXPECT_EQ(NextKey(), "w");
    EXPECT_FALSE(window.IsFullscreen());
  }
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheProgram) {
  PushText("1");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(ReadKey(), "");  // the "1" before the close is never read
  ASSERT_TRUE(ProgramEnded());
  EXPECT_EQ(HowProgramEnded().reason, EndReason::kEnded);
  EXPECT_EQ(HowProgramEnded().exitCode, 0);
  EXPECT_FALSE(window.IsOpen());  // shut down on the way out
  EXPECT_EQ(ReadKey(), "");       // and no key is read after the end
}

TEST_F(SdlBackendTest, AKeyFloodKeepsEveryKeyInOrder) {
  // SDL's own queue holds a few thousand events; the backend drains it into its key queue.
  std::string typed;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 200; ++i) {
      const char c = static_cast<char>('a' + (round * 200 + i) % 26);
      typed.push_back(c);
      const char text[2] = {c, 0};
      PushText(text);
    }
    SDL_PumpEvents();
  }
  std::string read;
  for (std::string key; !(key = ReadKey()).empty();) read += key;
  EXPECT_EQ(read, typed);
}

TEST(NoDisplay, AnInvisibleDriverTheUserDidNotAskForIsNoDisplay) {
  // With no display server named, SDL falls back to a driver that shows nothing.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const std::string saved = std::getenv("SDL_VIDEODRIVER");
  unsetenv("SDL_VIDEODRIVER");
  SdlBackend window;
  const std::string reason = window.OpenDisplay();
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(window.IsOpen());
  setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

}  // namespace
}  // namespace tessal::platform
