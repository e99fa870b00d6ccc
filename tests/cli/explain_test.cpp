// tessal explain run as a player or a tool runs it: the chain in words and as JSON, the ways to
// pick a puzzle, and the errors.
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_support.h"
#include "support/position_rules.h"

namespace tessal::cli_test {
namespace {

std::string SquareName(test::Square s) {
  return {static_cast<char>('a' + s.x - 1), static_cast<char>('0' + 9 - s.y)};
}

// The allowed positions in the order of their numbers: by the square codes 100 + 8(x - 1) + y
// of King, Queen, Bishop, Knight and Rook, which is the order the oracle lists them in.
const test::Position& PositionOfNumber(int number) {
  return test::AllowedPositions().at(static_cast<std::size_t>(number - 1));
}

std::vector<int> ReadingOrderCounts(const test::Position& position) {
  const test::Counts counts = test::CountsOf(position);
  std::vector<int> out;
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) out.push_back(counts[test::CountIndex(x, y)]);
  }
  return out;
}

nlohmann::ordered_json Explained(const std::vector<std::string>& args) {
  std::vector<std::string> line = {"explain"};
  line.insert(line.end(), args.begin(), args.end());
  line.push_back("--json");
  const Outcome run = RunTessal(line);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return nlohmann::ordered_json::parse(run.out);
}

// The pieces' squares as the chain's "on" steps place them.
std::map<std::string, std::string> Placed(const nlohmann::ordered_json& doc) {
  std::map<std::string, std::string> placed;
  for (const auto& step : doc["steps"]) {
    if (step.contains("on")) placed[step["piece"]] = step["on"];
  }
  return placed;
}

// The shape the man page gives: the document's keys in order, each step's keys in order, with
// "not_on" (a list of squares) in place of "on" in a step that rules squares out. Puzzle 35165
// (expert) is worked out through such steps, the others place a piece at every step.
TEST(ExplainTest, JsonHasTheDocumentedShapeAndEndsInTheAnswer) {
  int placing = 0;
  int ruling = 0;
  for (int number : {1, 31337, 48000, 35165}) {
    SCOPED_TRACE(number);
    const nlohmann::ordered_json doc = Explained({"--puzzle", std::to_string(number)});
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"puzzle", "counts", "grade", "steps"}));
    EXPECT_EQ(doc["puzzle"], number);
    const test::Position& position = PositionOfNumber(number);
    EXPECT_EQ(doc["counts"].get<std::vector<int>>(), ReadingOrderCounts(position));
    EXPECT_TRUE(std::set<std::string>({"easy", "medium", "hard", "expert"}).count(doc["grade"]));

    const std::set<std::string> techniques = {"zero", "pattern", "subtract", "count", "trial"};
    const std::set<std::string> pieces = {"king", "queen", "bishop", "knight", "rook"};
    std::set<std::string> squares;
    for (int x = 1; x <= 8; ++x) {
      for (int y = 1; y <= 8; ++y) squares.insert(SquareName({x, y}));
    }
    int index = 0;
    for (const auto& step : doc["steps"]) {
      ++index;
      keys.clear();
      for (const auto& [key, value] : step.items()) keys.push_back(key);
      const std::vector<std::string> placingStep = {"technique", "piece", "on",  "relies_on",
                                                    "uses",      "nudge", "text"};
      const std::vector<std::string> rulingStep = {"technique", "piece", "not_on", "relies_on",
                                                   "uses",      "nudge", "text"};
      ASSERT_TRUE(keys == placingStep || keys == rulingStep) << step.dump();
      const std::string fact = keys == placingStep ? "on" : "not_on";
      ++(fact == "on" ? placing : ruling);
      EXPECT_TRUE(techniques.count(step["technique"])) << step["technique"];
      EXPECT_TRUE(pieces.count(step["piece"])) << step["piece"];
      if (fact == "on") {
        EXPECT_TRUE(squares.count(step["on"]));
      } else {
        EXPECT_FALSE(step["not_on"].empty());
        for (const auto& s : step["not_on"]) EXPECT_TRUE(squares.count(s)) << s;
      }
      for (const auto& s : step["relies_on"]) EXPECT_TRUE(squares.count(s)) << s;
      for (const auto& u : step["uses"]) {
        EXPECT_GE(u.get<int>(), 1);
        EXPECT_LT(u.get<int>(), index);
      }
      EXPECT_FALSE(step["text"].get<std::string>().empty());
      // The nudge names the piece, never what the step finds.
      const std::string nudge = step["nudge"].get<std::string>();
      std::string title = step["piece"].get<std::string>();
      title[0] = static_cast<char>(title[0] - 'a' + 'A');
      EXPECT_EQ(nudge.rfind("The " + title, 0), 0u) << nudge;
      if (fact == "on") {
        EXPECT_FALSE(
            std::regex_search(nudge, std::regex("\\b" + step["on"].get<std::string>() + "\\b")))
            << nudge;
      }
    }
    const std::map<std::string, std::string> expected = {{"king", SquareName(position[0])},
                                                         {"queen", SquareName(position[1])},
                                                         {"bishop", SquareName(position[2])},
                                                         {"knight", SquareName(position[3])},
                                                         {"rook", SquareName(position[4])}};
    EXPECT_EQ(Placed(doc), expected);
  }
  EXPECT_GT(placing, 0);
  EXPECT_GT(ruling, 0);
}

TEST(ExplainTest, TextShowsTheBoardTheNumberedStepsAndTheGrade) {
  const Outcome run = RunTessal({"explain", "--puzzle", "31337"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::ordered_json doc = Explained({"--puzzle", "31337"});
  std::string expected = "Puzzle 31337\n\n    a b c d e f g h\n";
  const std::vector<int> counts = ReadingOrderCounts(PositionOfNumber(31337));
  for (int row = 0; row < 8; ++row) {
    expected += "  " + std::to_string(8 - row) + " ";
    for (int x = 0; x < 8; ++x) expected += " " + std::to_string(counts[8 * row + x]);
    expected += "\n";
  }
  expected += "\n";
  // Each step: its number, "Nudge: " and the nudge, then under it "Fact: " and the fact, the
  // words in lines of at most 80 columns (not a terminal), indented under the first.
  auto paragraph = [](std::string line, const std::string& indent, const std::string& text) {
    std::string out;
    std::istringstream words(text);
    bool first = true;
    for (std::string word; words >> word;) {
      if (!first && line.size() + 1 + word.size() > 80) {
        out += line + "\n";
        line = indent;
        first = true;
      }
      line += (first ? "" : " ") + word;
      first = false;
    }
    return out + line + "\n";
  };
  int index = 0;
  for (const auto& step : doc["steps"]) {
    const std::string number = std::to_string(++index) + ". ";
    const std::string indent(number.size(), ' ');
    expected += paragraph(number, indent, "Nudge: " + step["nudge"].get<std::string>());
    expected += paragraph(indent, indent, "Fact: " + step["text"].get<std::string>());
  }
  expected += "\nGrade: " + doc["grade"].get<std::string>() + "\n";
  EXPECT_EQ(run.out, expected);
}

TEST(ExplainTest, PuzzleOfTheDayAndOfASeed) {
  EXPECT_EQ(Explained({"--daily", "--date", "2026-01-01"})["puzzle"], 1);
  EXPECT_EQ(Explained({"--daily", "--date", "2026-12-23"})["puzzle"], 35165);
  EXPECT_EQ(Explained({"--daily", "--date", "2027-01-01"})["puzzle"], 10436);
  // Without a choice it is today's puzzle, the one --daily gives.
  EXPECT_EQ(Explained({})["puzzle"], Explained({"--daily"})["puzzle"]);
  // The first puzzle of tessal --seed 1 is the README's worked example: Rook b7, Queen h3.
  const auto placed = Placed(Explained({"--seed", "1"}));
  EXPECT_EQ(placed.at("rook"), "b7");
  EXPECT_EQ(placed.at("queen"), "h3");
}

// The date `when` shows in a zone `hours` east of Greenwich, YYYY-MM-DD.
std::string DateIn(std::time_t when, int hours) {
  const std::time_t there = when + static_cast<std::time_t>(hours) * 3600;
  std::tm date{};
  gmtime_r(&there, &date);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &date);
  return text;
}

// The puzzle of the day is that of the player's local date, as the time zone (TZ) makes it. At
// any moment the dates 14 hours east and 12 hours west of Greenwich differ, so the puzzle of the
// date in Greenwich cannot pass for both.
TEST(ExplainTest, ThePuzzleOfTheDayIsThatOfTheLocalDate) {
  const struct {
    const char* tz;  // POSIX: the hours to add to local time to get UTC
    int east;
  } zones[] = {{"EAST-14", 14}, {"WEST+12", -12}, {"UTC0", 0}};
  for (const auto& zone : zones) {
    SCOPED_TRACE(zone.tz);
    for (int attempt = 0; attempt < 3; ++attempt) {
      const std::string date = DateIn(std::time(nullptr), zone.east);
      const Outcome run = RunProgram(
          "/usr/bin/env", {std::string("TZ=") + zone.tz, TESSAL_BINARY, "explain", "--json"});
      if (DateIn(std::time(nullptr), zone.east) != date) continue;  // midnight came there
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(nlohmann::json::parse(run.out)["puzzle"].get<int>(),
                Explained({"--daily", "--date", date})["puzzle"].get<int>())
          << date;
      break;
    }
  }
}

TEST(ExplainTest, BadArgumentsExitTwoWithOneLine) {
  const std::vector<std::vector<std::string>> cases = {{"--puzzle", "0"},
                                                       {"--puzzle", "48001"},
                                                       {"--puzzle", "x"},
                                                       {"--puzzle", "-1"},
                                                       {"--seed", "4294967296"},
                                                       {"--seed", "abc"},
                                                       {"--puzzle", "1", "--seed", "2"},
                                                       {"--puzzle", "1", "--daily"},
                                                       {"--daily", "--date", "2026-02-30"},
                                                       {"--date", "2026-01-01"},
                                                       {"--bogus"},
                                                       {"--puzzle"},
                                                       {"--daily", "--date", ""},
                                                       {"explain"},
                                                       {"print"}};
  for (const auto& args : cases) {
    std::vector<std::string> line = {"explain"};
    line.insert(line.end(), args.begin(), args.end());
    const Outcome run = RunTessal(line);
    std::string shown;
    for (const auto& a : args) shown += " " + a;
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err.rfind("tessal: ", 0), 0u) << shown << ": " << run.err;
    EXPECT_NE(run.err.find("see 'tessal explain --help'"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown << ": " << run.err;
  }
}

}  // namespace
}  // namespace tessal::cli_test
