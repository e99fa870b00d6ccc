// The page's screen-reader view reads the game through ScreenStateJson: at the menu, on the board
// at each key stage, with the answer shown, under the help and with a verdict; reading changes
// nothing of the game.
#include "shell/screen_state.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/chance.h"
#include "platform/keyboard.h"
#include "platform/overlay.h"
#include "platform/port_input.h"
#include "platform/screen.h"
#include "support/position_rules.h"
#include "support/program_run.h"

namespace tessal::shell {
namespace {

using nlohmann::json;
using Keys = std::vector<platform::Input>;

const std::string kPrompt = "Select piece (1-5) and place (A-H, 1-8).";
const std::string kCorrect = "   C o n g r a t u l a t i o n  ! ! !   ";
const std::string kWrong = " I n a c c u r a c y   a d m i t t e d .";
const std::string kF1 = platform::ExtendedKey(platform::extended::kF1);

class ScreenStateTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetFixedSeed(777);
  }

  json StateAfter(const Keys& keys) {
    RunTo(keys);
    return json::parse(ScreenStateJson());
  }

  // The seed's first puzzle: its hidden squares and the keys that enter them.
  test::Position FirstPuzzle() {
    RunTo({"2"});
    return test::HiddenNow();
  }
};

TEST_F(ScreenStateTest, TheMenuItsRowsAndNoBoard) {
  const json state = StateAfter({});
  EXPECT_EQ(state["view"], "menu");
  EXPECT_EQ(state["puzzle"], 0);
  ASSERT_EQ(state["text"].size(), 25u);
  // Columns 6 to 36 of the 40.
  EXPECT_EQ(state["text"][2], "     ║       Tessal generator      ║    ");
  EXPECT_EQ(state["text"][21], "     ║ Esc ║         Exit          ║    ");
  EXPECT_EQ(state["counts"], json::array());
  EXPECT_EQ(state["answer"], json::array());
  EXPECT_EQ(state["panel"], json::array());
  EXPECT_EQ(state["placed"], json::parse("[[0,0],[0,0],[0,0],[0,0],[0,0]]"));
}

// Counts rank 8 first (the top row), file A first, as the independent rules count them.
TEST_F(ScreenStateTest, TheBoardsCountsPromptAndStages) {
  const test::Position hidden = FirstPuzzle();
  const test::Counts counts = test::CountsOf(hidden);
  const std::string file(1, static_cast<char>('a' + hidden[0].x - 1));
  const std::string rank(1, static_cast<char>('0' + 9 - hidden[0].y));

  const struct Case {
    Keys keys;
    const char* stage;
    int selected;
    json king;
  } cases[] = {
      {{"2"}, "piece", 0, {0, 0}},
      {{"2", "1"}, "file", 1, {0, 0}},
      {{"2", "1", file}, "rank", 1, {hidden[0].x, 0}},
      {{"2", "1", file, rank}, "piece", 1, {hidden[0].x, 9 - hidden[0].y}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    const json state = StateAfter(c.keys);
    EXPECT_EQ(state["view"], "board");
    EXPECT_GE(state["puzzle"], 1);
    EXPECT_EQ(state["text"][1], kPrompt);
    EXPECT_EQ(state["text"][3], std::string(40, ' '));
    EXPECT_EQ(state["stage"], c.stage);
    EXPECT_EQ(state["selected"], c.selected);
    EXPECT_EQ(state["placed"][0], c.king);
    EXPECT_EQ(state["placed"][1], json::parse("[0,0]"));
    ASSERT_EQ(state["counts"].size(), 8u);
    for (int y = 1; y <= 8; ++y) {
      for (int x = 1; x <= 8; ++x) {
        EXPECT_EQ(state["counts"][y - 1][x - 1], counts[test::CountIndex(x, y)]) << x << "," << y;
      }
    }
    EXPECT_EQ(state["answer"], json::array());
  }
}

TEST_F(ScreenStateTest, TheAnswerAfterEnterUntilTheBoardIsDrawnAgain) {
  const test::Position hidden = FirstPuzzle();
  json answer = json::array();
  for (const test::Square& square : hidden) answer.push_back({square.x, 9 - square.y});
  EXPECT_EQ(StateAfter({"2", "\r"})["answer"], answer);
  // A wrong guess draws the board again: the answer is no longer on it.
  Keys wrong = {"2", "\r"};
  for (const test::Square& square : {test::Square{1, 1}, {3, 2}, {5, 3}, {7, 4}, {2, 5}}) {
    wrong.push_back(std::to_string(wrong.size() / 3 + 1));
    wrong.push_back(std::string(1, static_cast<char>('a' + square.x - 1)));
    wrong.push_back(std::string(1, static_cast<char>('0' + 9 - square.y)));
  }
  json state = StateAfter(wrong);
  ASSERT_EQ(state["stage"], "verdict");
  EXPECT_EQ(state["text"][3], kWrong);
  EXPECT_EQ(state["answer"], answer) << "still drawn while the verdict waits";
  wrong.push_back("x");
  state = StateAfter(wrong);
  EXPECT_EQ(state["stage"], "piece");
  EXPECT_EQ(state["text"][3], std::string(40, ' '));
  EXPECT_EQ(state["answer"], json::array());
  EXPECT_EQ(state["placed"], json::parse("[[0,0],[0,0],[0,0],[0,0],[0,0]]"));
}

TEST_F(ScreenStateTest, TheRightVerdictWithEveryPiecePlaced) {
  const test::Position hidden = FirstPuzzle();
  const json state = StateAfter(test::Keys("2" + test::SolutionKeys(hidden)));
  EXPECT_EQ(state["stage"], "verdict");
  EXPECT_EQ(state["text"][3], kCorrect);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(state["placed"][k], json({hidden[k].x, 9 - hidden[k].y})) << k;
  }
}

TEST_F(ScreenStateTest, TheHelpPanelWhileShownAndNotAfter) {
  json state = StateAfter({"2", kF1});
  ASSERT_GE(state["panel"].size(), 3u);
  EXPECT_EQ(state["panel"][0], "Tessal generator: help (1/2)") << "the page's words in UTF-8";
  EXPECT_EQ(state["counts"].size(), 8u) << "the counts under the help";
  // The help's second page, then none.
  state = StateAfter({"2", kF1, "x"});
  EXPECT_EQ(state["panel"][0], "Tessal generator: help (2/2)");
  state = StateAfter({"2", kF1, "x", "x"});
  EXPECT_EQ(state["panel"], json::array());
}

// The player's marks by name, in reading order (rank 8 first), and none after a wrong verdict.
TEST_F(ScreenStateTest, TheMarksByName) {
  const Keys marked = {"2", platform::ExtendedKey(platform::extended::kF3), "c", "6",
                       platform::RightClick{{124, 68}}};  // b7's interior (116, 60)-(131, 75)
  EXPECT_EQ(StateAfter(marked)["marks"], json({"b7", "c6"}));
  EXPECT_EQ(StateAfter({"2"})["marks"], json::array());
}

// Reading the state twice gives the same text and leaves the picture, the panel and the game's
// answer to the next key as they were.
TEST_F(ScreenStateTest, ReadingChangesNothing) {
  const test::Position hidden = FirstPuzzle();
  RunTo({"2", "1", kF1});
  const auto pixels = platform::ShownPixels();
  const std::string first = ScreenStateJson();
  EXPECT_EQ(ScreenStateJson(), first);
  EXPECT_EQ(platform::ShownPixels(), pixels);
  EXPECT_TRUE(platform::PanelShown());
  EXPECT_EQ(test::HiddenNow(), hidden);
}

}  // namespace
}  // namespace tessal::shell
